/*
 * Packs four-channel RGB full textures into 12-bit DPX packed and SMPTE ST 2110 textures. The
 * constructor crosses four destinations with five sources into 20 table rows, and each selector
 * sets the packing shader's inputRange. convert sets inputSwizzle for ARGB input and outputSwizzle
 * for an RGB-order packing. It then draws one pass into a PackedTexture sized from the input's
 * pixels. onNewTexture accepts only FullTexture frames.
 */
#include "framlith/opengl/TextureToPackedFrame.h"

#include "framlith/opengl/PackingShaders.h"
#include "framlith/opengl/TextureProcessing.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullTexture;
using Tolvane::PackedTexture;

TextureToPackedFrame::TextureToPackedFrame(const FrameFormat& outputFormat)
    : outputFormat_(outputFormat), dpxPackedShader_(packingShaders::packDpxPacked()),
      smpte2110Shader_(packingShaders::packSmpte2110()) {
    using F = FrameFormat;
    // Holding Shader& makes each selector bind to a member shader, with both orders of a packing
    // sharing one.
    const std::pair<FrameFormat, Shader&> destinations[] = {
        {F::RGB_DPX_PACKED(), dpxPackedShader_},
        {F::BGR_DPX_PACKED(), dpxPackedShader_},
        {F::RGB_SMPTE_2110(), smpte2110Shader_},
        {F::BGR_SMPTE_2110(), smpte2110Shader_},
    };
    // BGRA_U16 is not a source, so packing from it throws "Packing is not supported from "
    // followed by both names.
    const FrameFormat sources[] = {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()};
    for (const auto& [destination, shaderOf] : destinations)
        for (const auto& source : sources) {
            // ARGB_U15plus1 input is read with u15plus1InputRange; the other sources use 1.0.
            const float range = source == F::ARGB_U15plus1() ? u15plus1InputRange : 1.0f;
            shaderTable_[{destination, source}] = textureProcessing::withInputRange(shaderOf, range);
        }
}

ShaderSelector TextureToPackedFrame::findShader(const FrameFormat& input, const FrameFormat& output) const {
    return textureProcessing::findShader(shaderTable_, "Packing is not supported from ", input, output);
}

PackedTexture TextureToPackedFrame::convert(FullTexture& input) {
    const auto inputFormat = input.format();
    const auto selector = findShader(inputFormat, outputFormat_);
    const auto inputSwizzle = textureProcessing::argbFlag(inputFormat);
    const auto outputSwizzle = textureProcessing::rgbPackingFlag(outputFormat_);
    return textureProcessing::renderPass<PackedTexture>(selector, input, outputFormat_, [&](std::uint32_t program) {
        Shader::setFloat(program, "inputSwizzle", inputSwizzle);
        Shader::setFloat(program, "outputSwizzle", outputSwizzle);
    });
}

std::unique_ptr<ITextureFrame> TextureToPackedFrame::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    return textureProcessing::convertOwned<FullTexture, PackedTexture>(
        std::move(frame), "Can only convert FullTexture images", [this](FullTexture& input) { return convert(input); });
}

}  // namespace Framlith
