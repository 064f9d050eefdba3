#pragma once

#include "framlith/flow/Processors.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

namespace Framlith {

// GPU twin of ImageToPackedFrame for the 12-bit packings: four-channel RGB textures to DPX packed
// and SMPTE ST 2110 textures.
class TextureToPackedFrame : public ITextureProcessor {
public:
    explicit TextureToPackedFrame(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;

    ShaderSelector findShader(const Tolvane::FrameFormat& input, const Tolvane::FrameFormat& output) const;
    Tolvane::PackedTexture convert(Tolvane::FullTexture& input);

private:
    Tolvane::FrameFormat outputFormat_;
    Shader dpxPackedShader_;
    Shader smpte2110Shader_;
    ShaderTable shaderTable_;
};

}  // namespace Framlith
