/*
 * Holds the latest frame pushed in, replacing any frame not yet taken, until takeFrame moves it
 * out and leaves null.
 */
#include "framlith/flow/FrameSinkDestination.h"

#include <stdexcept>

void FrameSinkDestination::onNewFrame(std::unique_ptr<IFrame> frame) {
    if (!frame)
        throw std::runtime_error("no frame data");
    frame_ = std::move(frame);
}

std::unique_ptr<IFrame> FrameSinkDestination::takeFrame() {
    return std::move(frame_);
}
