/*
 * Declares a texture processor fixed at construction to one output format, holding three shaders
 * and a shader table; findShader picks a shader for an input and output format pair, and convert
 * turns a packed texture into a full one.
 */
#pragma once

#include "framlith/flow/Processors.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

namespace Framlith {

// GPU twin of ImageYCbCr42xToRGB: "YUYV-422" and "9QX-422" textures to four-channel RGB textures.
class TextureYCbCr42xToRGB : public ITextureProcessor {
public:
    explicit TextureYCbCr42xToRGB(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;

    ShaderSelector findShader(const Tolvane::FrameFormat& input, const Tolvane::FrameFormat& output) const;
    Tolvane::FullTexture convert(Tolvane::PackedTexture& input);

private:
    Tolvane::FrameFormat outputFormat_;
    Shader yuyvShader_;
    Shader ycbcr422U10Shader_;
    Shader ycbcr422U10ToU8Shader_;
    ShaderTable shaderTable_;
};

}  // namespace Framlith
