#pragma once

#include "MediaPipeline/Processors.h"

namespace Framlith {

class TextureYCbCr42xToRGB : public ITextureProcessor {
public:
    explicit TextureYCbCr42xToRGB(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
};

}  // namespace Framlith
