/*
 * Encodes four-channel RGB full textures into a packed YCbCr 4:2:2 texture in one GPU pass. The
 * table pairs each of five sources with both destinations. Each selector sets its shader's
 * inputRange before use: 1.0 for most sources, u15plus1InputRange for ARGB_U15plus1. convert looks
 * up the pair and builds a PackedTexture of the input's pixel size. It then sets inputSwizzle so
 * that ARGB input can be read. onNewTexture accepts only FullTexture frames.
 */
#include "framlith/opengl/TextureRGBtoYCbCr42x.h"

#include "framlith/opengl/TextureProcessing.h"
#include "framlith/opengl/YCbCr42xShaders.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullTexture;
using Tolvane::PackedTexture;

TextureRGBtoYCbCr42x::TextureRGBtoYCbCr42x(const FrameFormat& outputFormat)
    : outputFormat_(outputFormat), yuyvShader_(ycbcr42xShaders::encodeYuyv422()),
      ycbcr422U10Shader_(ycbcr42xShaders::encodeYCbCr422U10()) {
    using F = FrameFormat;
    using textureProcessing::withInputRange;
    // These aliases bind to the members, so the selectors share this object's lifetime.
    auto& yuyv = yuyvShader_;
    auto& u10 = ycbcr422U10Shader_;
    // clang-format off
    shaderTable_ = {
        // (destination, source)                      selector
        {{F::YUYV_422(),     F::ARGB_U8()},       withInputRange(yuyv, 1.0f)},
        {{F::YCbCr422_U10(), F::ARGB_U8()},       withInputRange(u10, 1.0f)},
        {{F::YUYV_422(),     F::ARGB_U15plus1()}, withInputRange(yuyv, u15plus1InputRange)},
        {{F::YCbCr422_U10(), F::ARGB_U15plus1()}, withInputRange(u10, u15plus1InputRange)},
        {{F::YUYV_422(),     F::RGBA_U8()},       withInputRange(yuyv, 1.0f)},
        {{F::YCbCr422_U10(), F::RGBA_U8()},       withInputRange(u10, 1.0f)},
        {{F::YUYV_422(),     F::BGRA_U8()},       withInputRange(yuyv, 1.0f)},
        {{F::YCbCr422_U10(), F::BGRA_U8()},       withInputRange(u10, 1.0f)},
        {{F::YUYV_422(),     F::BGRA_F32()},      withInputRange(yuyv, 1.0f)},
        {{F::YCbCr422_U10(), F::BGRA_F32()},      withInputRange(u10, 1.0f)},
    };
    // clang-format on
}

ShaderSelector TextureRGBtoYCbCr42x::findShader(const FrameFormat& input, const FrameFormat& output) const {
    return textureProcessing::findShader(shaderTable_, "YCbCr 4:2:2 conversion is not supported from ", input,
                                         output);
}

PackedTexture TextureRGBtoYCbCr42x::convert(FullTexture& input) {
    const auto inputFormat = input.format();
    const auto selector = findShader(inputFormat, outputFormat_);
    // The flag is 1.0 when the input's channelFormat is "ARGB" and 0.0 for the RGBA and BGRA
    // sources.
    const auto inputSwizzle = textureProcessing::argbFlag(inputFormat);
    // renderPass calls this setter after making the selected shader current, so the uniform lands
    // on the program that draws.
    return textureProcessing::renderPass<PackedTexture>(selector, input, outputFormat_, [&](std::uint32_t program) {
        Shader::setFloat(program, "inputSwizzle", inputSwizzle);
    });
}

std::unique_ptr<ITextureFrame> TextureRGBtoYCbCr42x::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    return textureProcessing::convertOwned<FullTexture, PackedTexture>(
        std::move(frame), "Can only convert FullTexture images", [this](FullTexture& input) { return convert(input); });
}

}  // namespace Framlith
