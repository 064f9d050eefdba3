/*
 * Decodes packed YCbCr 4:2:2 textures into four-channel RGB full textures in one GPU pass. Three
 * shaders are built: YUYV_422 sources use yuyv, and YCbCr422_U10 uses u10 for wider outputs and
 * u10ToU8 for 8-bit ones. Most selectors set outputRange before the pass, using
 * u15plus1OutputRange for ARGB_U15plus1. convert sets outputSwizzle for ARGB destinations and
 * draws into a FullTexture of the input's pixel size. onNewTexture accepts only PackedTexture
 * frames.
 */
#include "framlith/opengl/TextureYCbCr42xToRGB.h"

#include "framlith/opengl/TextureProcessing.h"
#include "framlith/opengl/YCbCr42xShaders.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullTexture;
using Tolvane::PackedTexture;

TextureYCbCr42xToRGB::TextureYCbCr42xToRGB(const FrameFormat& outputFormat)
    : outputFormat_(outputFormat), yuyvShader_(ycbcr42xShaders::decodeYuyv422()),
      ycbcr422U10Shader_(ycbcr42xShaders::decodeYCbCr422U10()),
      ycbcr422U10ToU8Shader_(ycbcr42xShaders::decodeYCbCr422U10ToU8()) {
    using F = FrameFormat;
    using textureProcessing::returnsShader;
    using textureProcessing::withOutputRange;
    auto& yuyv = yuyvShader_;
    auto& u10 = ycbcr422U10Shader_;
    // Of the u10ToU8 rows, only ARGB_U8 sets outputRange (to 1.0). The BGRA_U8 and RGBA_U8 rows
    // use returnsShader, so they run with whatever outputRange that program last received.
    auto& u10ToU8 = ycbcr422U10ToU8Shader_;
    // clang-format off
    shaderTable_ = {
        // (destination, source)                      selector
        {{F::ARGB_U8(),       F::YUYV_422()},     withOutputRange(yuyv, 1.0f)},
        {{F::ARGB_U15plus1(), F::YUYV_422()},     withOutputRange(yuyv, u15plus1OutputRange)},
        {{F::BGRA_U8(),       F::YUYV_422()},     withOutputRange(yuyv, 1.0f)},
        {{F::BGRA_F32(),      F::YUYV_422()},     withOutputRange(yuyv, 1.0f)},
        {{F::RGBA_U8(),       F::YUYV_422()},     withOutputRange(yuyv, 1.0f)},
        {{F::ARGB_U8(),       F::YCbCr422_U10()}, withOutputRange(u10ToU8, 1.0f)},
        {{F::ARGB_U15plus1(), F::YCbCr422_U10()}, withOutputRange(u10, u15plus1OutputRange)},
        {{F::BGRA_U16(),      F::YCbCr422_U10()}, withOutputRange(u10, 1.0f)},
        {{F::BGRA_F32(),      F::YCbCr422_U10()}, withOutputRange(u10, 1.0f)},
        {{F::BGRA_U8(),       F::YCbCr422_U10()}, returnsShader(u10ToU8)},
        {{F::RGBA_U8(),       F::YCbCr422_U10()}, returnsShader(u10ToU8)},
    };
    // clang-format on
}

ShaderSelector TextureYCbCr42xToRGB::findShader(const FrameFormat& input, const FrameFormat& output) const {
    return textureProcessing::findShader(shaderTable_, "RGB conversion is not supported from ", input, output);
}

FullTexture TextureYCbCr42xToRGB::convert(PackedTexture& input) {
    const auto selector = findShader(input.format(), outputFormat_);
    // This is 1.0 only when the destination's channelFormat is "ARGB", so one decode shader serves
    // the ARGB, BGRA and RGBA orders.
    const auto outputSwizzle = textureProcessing::argbFlag(outputFormat_);
    return textureProcessing::renderPass<FullTexture>(selector, input, outputFormat_, [&](std::uint32_t program) {
        Shader::setFloat(program, "outputSwizzle", outputSwizzle);
    });
}

// Any other frame class, FullTexture included, throws "Can only convert PackedTexture images".
std::unique_ptr<ITextureFrame> TextureYCbCr42xToRGB::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    return textureProcessing::convertOwned<PackedTexture, FullTexture>(
        std::move(frame), "Can only convert PackedTexture images",
        [this](PackedTexture& input) { return convert(input); });
}

}  // namespace Framlith
