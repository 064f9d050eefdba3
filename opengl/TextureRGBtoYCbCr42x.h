/*
 * Declares the GPU processor that encodes RGB full textures into packed YCbCr 4:2:2 textures.
 */
#pragma once

#include "framlith/flow/Processors.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

namespace Framlith {

// GPU twin of ImageRGBtoYCbCr42x: four-channel RGB textures to "YUYV-422" and "9QX-422".
class TextureRGBtoYCbCr42x : public ITextureProcessor {
public:
    explicit TextureRGBtoYCbCr42x(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;

    // Takes (input, output) even though the table key is (output, input).
    ShaderSelector findShader(const Tolvane::FrameFormat& input, const Tolvane::FrameFormat& output) const;
    Tolvane::PackedTexture convert(Tolvane::FullTexture& input);

private:
    Tolvane::FrameFormat outputFormat_;
    Shader yuyvShader_;
    Shader ycbcr422U10Shader_;
    // Its selectors hold references to the two shader members above.
    ShaderTable shaderTable_;
};

}  // namespace Framlith
