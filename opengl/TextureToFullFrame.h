#pragma once

#include "MediaPipeline/Processors.h"

namespace Framlith {

class TextureToFullFrame : public ITextureProcessor {
public:
    explicit TextureToFullFrame(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
};

}  // namespace Framlith
