#pragma once

#include "MediaPipeline/Processors.h"

namespace Framlith {

class TextureRGBtoYCbCr42x : public ITextureProcessor {
public:
    explicit TextureRGBtoYCbCr42x(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
};

}  // namespace Framlith
