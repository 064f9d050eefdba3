#pragma once

#include "MediaPipeline/Processors.h"

namespace Framlith {

class TextureToPackedFrame : public ITextureProcessor {
public:
    explicit TextureToPackedFrame(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
};

}  // namespace Framlith
