/*
 * Converts 8-bit full textures between three-value and four-value channel orders in one GPU pass.
 * The constructor builds four shaders and a table keyed by (destination, source); each selector in
 * it returns its shader unchanged. convert looks up the input's format against outputFormat_, and
 * renderPass makes a FullTexture of the input's pixel size and draws into it. onNewTexture accepts
 * only FullTexture frames and moves the result into a new heap frame.
 */
#include "framlith/opengl/TextureColourspace.h"

#include "framlith/opengl/ColourspaceShaders.h"
#include "framlith/opengl/TextureProcessing.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullTexture;

// The selectors hold references to the shader members, so they are tied to this object. The
// destination order never picks the shader: BGR_U8 unpacks with unpackBgrShader_ into both BGRA_U8
// and RGBA_U8.
TextureColourspace::TextureColourspace(const FrameFormat& outputFormat)
    : outputFormat_(outputFormat), unpackBgrShader_(colourspaceShaders::unpackBgr()),
      unpackRgbShader_(colourspaceShaders::unpackRgb()), packBgrShader_(colourspaceShaders::packBgr()),
      packRgbShader_(colourspaceShaders::packRgb()) {
    using F = FrameFormat;
    using textureProcessing::returnsShader;
    // clang-format off
    shaderTable_ = {
        // (destination, source)       selector
        {{F::BGRA_U8(), F::BGR_U8()},  returnsShader(unpackBgrShader_)},
        {{F::RGBA_U8(), F::BGR_U8()},  returnsShader(unpackBgrShader_)},
        {{F::BGRA_U8(), F::RGB_U8()},  returnsShader(unpackRgbShader_)},
        {{F::RGBA_U8(), F::RGB_U8()},  returnsShader(unpackRgbShader_)},
        {{F::BGR_U8(),  F::BGRA_U8()}, returnsShader(packBgrShader_)},
        {{F::RGB_U8(),  F::BGRA_U8()}, returnsShader(packRgbShader_)},
        {{F::BGR_U8(),  F::RGBA_U8()}, returnsShader(packBgrShader_)},
        {{F::RGB_U8(),  F::RGBA_U8()}, returnsShader(packRgbShader_)},
    };
    // clang-format on
}

// A pair that is not in the table, such as BGR_U8 to RGB_U8, throws the prefix followed by both
// format names.
ShaderSelector TextureColourspace::findShader(const FrameFormat& input, const FrameFormat& output) const {
    return textureProcessing::findShader(shaderTable_, "RGB conversion is not supported from ", input, output);
}

FullTexture TextureColourspace::convert(FullTexture& input) {
    const auto selector = findShader(input.format(), outputFormat_);
    // The shaders address whole texels, so the pass needs no uniform of its own.
    return textureProcessing::renderPass<FullTexture>(selector, input, outputFormat_, [](std::uint32_t) {});
}

std::unique_ptr<ITextureFrame> TextureColourspace::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    return textureProcessing::convertOwned<FullTexture, FullTexture>(
        std::move(frame), "Can only convert FullTexture images", [this](FullTexture& input) { return convert(input); });
}

}  // namespace Framlith
