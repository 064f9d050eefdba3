#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framlith/flow/ControllableFilter.h"
#include "framlith/frame/ITextureFrame.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FrameProbes.h"

namespace probes {

using Tolvane::FrameFormat;

using testsupport::errorOf;
using testsupport::ImageFrameProbe;
using testsupport::OtherFrame;
using testsupport::TextureFrameProbe;

// Keeps every frame it receives.
class CollectingSink : public IFrameSink {
public:
    void onNewFrame(std::unique_ptr<IFrame> frame) override { frames.push_back(std::move(frame)); }
    std::vector<std::unique_ptr<IFrame>> frames;
};

// A sink that is also controllable, and refuses to start when told to.
class RefusingStage : public IFrameSink, public IFrameControl {
public:
    void onNewFrame(std::unique_ptr<IFrame>) override {}
    void start() override { throw std::runtime_error("downstream refused"); }
    void stop() override {}
};

// A filter that logs its start/stop/convert calls into a shared journal and passes frames on.
class JournalFilter : public ControllableFilter<JournalFilter> {
public:
    JournalFilter(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}

    void start() override {
        journal_.push_back("start " + name_);
        ControllableFilter::start();
    }
    void stop() override {
        journal_.push_back("stop " + name_);
        ControllableFilter::stop();
        journal_.push_back("idle " + name_);
    }
    std::unique_ptr<IFrame> convert(std::unique_ptr<IFrame> frame) {
        journal_.push_back("convert " + name_);
        return frame;
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Starts the filter on a fresh sink, pushes one frame and returns what came out.
inline std::unique_ptr<IFrame> runThrough(IFrameFilter& filter, std::unique_ptr<IFrame> frame) {
    CollectingSink sink;
    filter.connect(&sink);
    dynamic_cast<IFrameControl&>(filter).start();
    filter.onNewFrame(std::move(frame));
    return std::move(sink.frames.at(0));
}

}  // namespace probes
