#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framlith/flow/FrameFlow.h"

namespace flowprobes {

// Writes every call it receives into a shared journal ("F1 connect F2", "F1 frame", ...) and hands
// frames on to its sink.
class JournalingFilter : public IFrameFilter {
public:
    JournalingFilter(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void connect(IFrameSink* frameSink) override {
        note("connect " + nameOf(frameSink));
        sink = frameSink;
    }
    void disconnect(IFrameSink* frameSink) override {
        note("disconnect " + nameOf(frameSink));
        sink = nullptr;
    }
    void onNewFrame(std::unique_ptr<IFrame> frame) override {
        note("frame");
        if (sink != nullptr)
            sink->onNewFrame(std::move(frame));
    }

    IFrameSink* sink = nullptr;

protected:
    void note(const std::string& what) { journal_.push_back(name_ + " " + what); }

private:
    static std::string nameOf(IFrameSink* frameSink) {
        if (frameSink == nullptr)
            return "null";
        if (auto* filter = dynamic_cast<JournalingFilter*>(frameSink))
            return filter->name_;
        return "sink";
    }

    std::string name_;
    std::vector<std::string>& journal_;
};

// A filter that can also be started and stopped.
class ControlledFilter : public JournalingFilter, public IFrameControl {
public:
    using JournalingFilter::JournalingFilter;
    void start() override { note("start"); }
    void stop() override { note("stop"); }
};

}  // namespace flowprobes
