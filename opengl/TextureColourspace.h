#pragma once

#include "MediaPipeline/Processors.h"

namespace Framlith {

class TextureColourspace : public ITextureProcessor {
public:
    explicit TextureColourspace(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
};

}  // namespace Framlith
