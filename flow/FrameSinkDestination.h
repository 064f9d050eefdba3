#pragma once

#include <memory>

#include "framlith/flow/FrameFlow.h"

// End of a chain: keeps the last frame pushed into it until its owner takes it.
class FrameSinkDestination : public IFrameSinkDestination {
public:
    void onNewFrame(std::unique_ptr<IFrame> frame) override;
    std::unique_ptr<IFrame> takeFrame() override;

private:
    std::unique_ptr<IFrame> frame_;
};
