#pragma once

#include "framlith/flow/Processors.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureFrame.h"

namespace Framlith {

// GPU twin of ImageToFullFrame for the 12-bit packings: DPX packed and SMPTE ST 2110 textures to
// four-channel RGB textures.
class TextureToFullFrame : public ITextureProcessor {
public:
    explicit TextureToFullFrame(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;

    ShaderSelector findShader(const Tolvane::FrameFormat& input, const Tolvane::FrameFormat& output) const;
    Tolvane::FullTexture convert(Tolvane::PackedTexture& input);

private:
    Tolvane::FrameFormat outputFormat_;
    Shader dpxPackedShader_;
    Shader smpte2110Shader_;
    ShaderTable shaderTable_;
};

}  // namespace Framlith
