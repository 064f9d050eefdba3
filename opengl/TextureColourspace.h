#pragma once

#include "framlith/flow/Processors.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

namespace Framlith {

// GPU twin of ImageColourspace: 8-bit full textures between the three-value orders RGB and BGR and
// the four-value orders RGBA and BGRA.
class TextureColourspace : public ITextureProcessor {
public:
    explicit TextureColourspace(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;

    ShaderSelector findShader(const Tolvane::FrameFormat& input, const Tolvane::FrameFormat& output) const;
    Tolvane::FullTexture convert(Tolvane::FullTexture& input);

private:
    Tolvane::FrameFormat outputFormat_;
    Shader unpackBgrShader_;
    Shader unpackRgbShader_;
    Shader packBgrShader_;
    Shader packRgbShader_;
    ShaderTable shaderTable_;
};

}  // namespace Framlith
