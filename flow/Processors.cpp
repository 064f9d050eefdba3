/*
 * Null processors refuse every frame. Each throws for a null frame and for any real one, and the
 * texture processor adds its stored message, such as why the GPU processor failed to build.
 */
#include "framlith/flow/Processors.h"

#include <stdexcept>

namespace Framlith {

NullImageProcessor::NullImageProcessor(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

std::unique_ptr<IImageFrame> NullImageProcessor::onNewImage(std::unique_ptr<IImageFrame> frame) {
    if (!frame)
        throw std::runtime_error("invalid frame");
    throw std::runtime_error("NullImageProcessor::onNewImage not implemented");
}

NullTextureProcessor::NullTextureProcessor(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

std::unique_ptr<ITextureFrame> NullTextureProcessor::onNewTexture(std::unique_ptr<ITextureFrame> frame) {
    if (!frame)
        throw std::runtime_error("invalid frame");
    // message_ reads "not implemented" unless setMessage has replaced it.
    throw std::runtime_error("NullTextureProcessor::onNewTexture " + message_);
}

}  // namespace Framlith
