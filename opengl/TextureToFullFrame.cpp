/*
 * Unpacks 12-bit DPX packed and SMPTE ST 2110 textures into four-channel RGB full textures. The
 * constructor maps each of four sources to every format in its destination list, using the unpack
 * shader of its packing. SMPTE sources can also reach BGRA_U16, while DPX sources cannot. convert
 * sets inputSwizzle for an RGB-order packing and outputSwizzle for an ARGB destination. It then
 * draws one pass into a FullTexture of the input's pixel size. onNewTexture accepts only
 * PackedTexture frames.
 */
#include "framlith/opengl/TextureToFullFrame.h"

#include "framlith/opengl/PackingShaders.h"
#include "framlith/opengl/TextureProcessing.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullTexture;
using Tolvane::PackedTexture;

TextureToFullFrame::TextureToFullFrame(const FrameFormat& outputFormat)
    : outputFormat_(outputFormat), dpxPackedShader_(packingShaders::unpackDpxPacked()),
      smpte2110Shader_(packingShaders::unpackSmpte2110()) {
    using F = FrameFormat;
    // The Shader& field means the selectors built from a Source bind to the member shaders, not to
    // the temporary list.
    struct Source {
        FrameFormat format;
        Shader& shader;
        std::vector<FrameFormat> destinations;
    };
    const std::vector<FrameFormat> dpxDestinations{F::ARGB_U8(), F::ARGB_U15plus1(), F::BGRA_U8(), F::BGRA_F32(),
                                                   F::RGBA_U8()};
    const std::vector<FrameFormat> smpteDestinations{F::ARGB_U8(),  F::ARGB_U15plus1(), F::BGRA_U8(),
                                                     F::BGRA_U16(), F::BGRA_F32(),      F::RGBA_U8()};
    const Source sources[] = {
        {F::RGB_DPX_PACKED(), dpxPackedShader_, dpxDestinations},
        {F::BGR_DPX_PACKED(), dpxPackedShader_, dpxDestinations},
        {F::RGB_SMPTE_2110(), smpte2110Shader_, smpteDestinations},
        {F::BGR_SMPTE_2110(), smpte2110Shader_, smpteDestinations},
    };
    // This fills 22 rows: two DPX sources with 5 destinations each, and two SMPTE sources with 6
    // each.
    for (const auto& source : sources)
        for (const auto& destination : source.destinations) {
            // Only ARGB_U15plus1 destinations get u15plus1OutputRange; every other destination
            // writes with 1.0.
            const float range = destination == F::ARGB_U15plus1() ? u15plus1OutputRange : 1.0f;
            shaderTable_[{destination, source.format}] = textureProcessing::withOutputRange(source.shader, range);
        }
}

ShaderSelector TextureToFullFrame::findShader(const FrameFormat& input, const FrameFormat& output) const {
    return textureProcessing::findShader(shaderTable_, "RGB conversion is not supported from ", input, output);
}

FullTexture TextureToFullFrame::convert(PackedTexture& input) {
    const auto inputFormat = input.format();
    const auto selector = findShader(inputFormat, outputFormat_);
    // This is 1.0 for "RGB-DPX-PACKED" and "RGB-SMPTE-2110", so the RGB and BGR orders of a
    // packing share one shader and differ only in this uniform.
    const auto inputSwizzle = textureProcessing::rgbPackingFlag(inputFormat);
    const auto outputSwizzle = textureProcessing::argbFlag(outputFormat_);
    return textureProcessing::renderPass<FullTexture>(selector, input, outputFormat_, [&](std::uint32_t program) {
        Shader::setFloat(program, "inputSwizzle", inputSwizzle);
        Shader::setFloat(program, "outputSwizzle", outputSwizzle);
    });
}

std::unique_ptr<ITextureFrame> TextureToFullFrame::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    return textureProcessing::convertOwned<PackedTexture, FullTexture>(
        std::move(frame), "Can only convert PackedTexture images",
        [this](PackedTexture& input) { return convert(input); });
}

}  // namespace Framlith
