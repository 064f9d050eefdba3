#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "framlith/opengl/RenderQuad.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

// The shape every GPU processor shares: look the pair up, make the output frame, draw one pass.
namespace Framlith::textureProcessing {

// The selector for (output, input); prefix + input + " to " + output when the pair is not in table.
ShaderSelector findShader(const ShaderTable& table, const std::string& prefix, const Tolvane::FrameFormat& input,
                          const Tolvane::FrameFormat& output);

// Sets the pass's own uniforms on the program in use.
using UniformSetter = std::function<void(std::uint32_t program)>;

// One render pass of the selected shader from input into a new Result frame of the output format and
// the input's pixel size.
template <typename Result>
Result renderPass(const ShaderSelector& selector, Tolvane::ITextureFrame& input,
                  const Tolvane::FrameFormat& outputFormat, const UniformSetter& setUniforms) {
    Result result(outputFormat, static_cast<std::uint32_t>(input.rows()), static_cast<std::uint32_t>(input.cols()));
    RenderQuad quad;
    Shader& shader = selector();
    shader.use();
    setUniforms(shader.program());
    quad.renderToTexture(input, result);
    return result;
}

// onNewTexture: the input must be an Input frame (else wrongClassMessage); the converted frame moves
// into a new heap frame. The input is destroyed in every case.
template <typename Input, typename Result, typename Convert>
std::unique_ptr<Tolvane::ITextureFrame> convertOwned(std::unique_ptr<Tolvane::ITextureFrame> frame,
                                                     const char* wrongClassMessage, Convert convert) {
    auto* input = dynamic_cast<Input*>(frame.get());
    if (input == nullptr)
        throw std::runtime_error(wrongClassMessage);
    return std::make_unique<Result>(convert(*input));
}

// Selectors of shader table rows: the shader as it is, or made current with its "inputRange" or
// "outputRange" uniform set.
ShaderSelector returnsShader(Shader& shader);
ShaderSelector withInputRange(Shader& shader, float range);
ShaderSelector withOutputRange(Shader& shader, float range);

// The swizzle uniforms, 1.0 or 0.0: whether the frame is ARGB (alpha first), and whether it is one
// of the RGB-order 12-bit packings ("RGB-DPX-PACKED", "RGB-SMPTE-2110").
float argbFlag(const Tolvane::FrameFormat& format);
float rgbPackingFlag(const Tolvane::FrameFormat& format);

}  // namespace Framlith::textureProcessing
