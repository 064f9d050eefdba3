#pragma once

#include <memory>
#include <vector>

#include "framlith/flow/FrameFlow.h"

namespace Framlith {

// Ordered, non-owning chain of filters whose last filter feeds one connected sink.
class FramePipeline : public IFrameSource, public IFrameControl {
public:
    FramePipeline() = default;

    void connect(IFrameSink* frameSink) override;
    void disconnect(IFrameSink* frameSink) override;
    void start() override;
    void stop() override;

    void add(IFrameFilter* filter);
    void push(std::unique_ptr<IFrame> frame);

private:
    void requireRunnable() const;

    IFrameSink* frameSink_ = nullptr;
    std::vector<IFrameFilter*> filters_;
};

}  // namespace Framlith
