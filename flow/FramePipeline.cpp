/*
 * Keeps filters in the order they are added and wires each new one as the sink of the previous
 * filter. The last filter feeds the pipeline's sink. Frames enter at the first filter, and start
 * and stop go only to that filter, which passes them down the chain.
 */
#include "framlith/flow/FramePipeline.h"

#include <stdexcept>

namespace Framlith {

void FramePipeline::add(IFrameFilter* filter) {
    if (filter == nullptr)
        throw std::invalid_argument("filter is nullptr");
    // The previous last filter now feeds the new one, and connect(frameSink_) then points the new
    // last filter at the sink, even if that sink is still null.
    if (!filters_.empty())
        filters_.back()->connect(static_cast<IFrameSink*>(filter));
    filters_.push_back(filter);
    connect(frameSink_);
}

void FramePipeline::connect(IFrameSink* frameSink) {
    frameSink_ = frameSink;
    if (!filters_.empty())
        filters_.back()->connect(frameSink_);
}

void FramePipeline::disconnect(IFrameSink* frameSink) {
    if (frameSink != frameSink_)
        throw std::runtime_error("frameSink was not connected");
    if (!filters_.empty())
        filters_.back()->disconnect(frameSink_);
    frameSink_ = nullptr;
}

void FramePipeline::requireRunnable() const {
    if (frameSink_ == nullptr)
        throw std::runtime_error("No frameSink connected");
    if (filters_.empty())
        throw std::runtime_error("Pipeline is empty");
}

void FramePipeline::start() {
    requireRunnable();
    // A first filter without IFrameControl is not started and raises no error.
    if (auto* control = dynamic_cast<IFrameControl*>(filters_.front()))
        control->start();
}

void FramePipeline::stop() {
    requireRunnable();
    if (auto* control = dynamic_cast<IFrameControl*>(filters_.front()))
        control->stop();
}

void FramePipeline::push(std::unique_ptr<IFrame> frame) {
    if (filters_.empty())
        throw std::runtime_error("Pipeline is empty");
    // Unlike start, push does not check that a sink is connected.
    static_cast<IFrameSink*>(filters_.front())->onNewFrame(std::move(frame));
}

}  // namespace Framlith
