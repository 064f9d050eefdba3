#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "framlith/flow/FrameFlow.h"

enum class State : std::uint32_t {
    Idle = 0,
    Active = 1,
};

std::string toString(State state);

// The filter machinery shared by every filter type T: connection, start/stop and the push of a
// frame through T's conversion (T::convert) to the next stage.
template <typename T>
class ControllableFilter : public IFrameFilter, public IFrameControl {
public:
    static std::unique_ptr<T> create(const Tolvane::FrameFormat& outputFormat) {
        return std::make_unique<T>(outputFormat);
    }

    void connect(IFrameSink* frameSink) override {
        requireState(State::Idle);
        frameSink_ = frameSink;
    }

    void disconnect(IFrameSink* frameSink) override {
        requireState(State::Idle);
        if (frameSink != frameSink_)
            throw std::runtime_error("frameSink was not connected");
        frameSink_ = nullptr;
    }

    // Upstream first: this filter is Active before anything downstream can send it a frame.
    void start() override {
        requireState(State::Idle);
        state_ = State::Active;
        try {
            if (auto* downstream = downstreamControl())
                downstream->start();
        } catch (...) {
            // A chain whose tail failed to start must not keep its head Active.
            state_ = State::Idle;
            throw;
        }
    }

    // Downstream first, so no frame reaches a stopped stage.
    void stop() override {
        requireState(State::Active);
        if (auto* downstream = downstreamControl())
            downstream->stop();
        state_ = State::Idle;
    }

    void onNewFrame(std::unique_ptr<IFrame> frame) override {
        requireState(State::Active);
        if (!frame)
            throw std::runtime_error("no frame data");
        if (frameSink_ == nullptr)
            throw std::runtime_error("no frame sink connected");
        frameSink_->onNewFrame(static_cast<T&>(*this).convert(std::move(frame)));
    }

    State state() const { return state_; }

    void requireState(State required) const {
        if (state_ != required)
            throw std::runtime_error("State must be " + toString(required) + " for this operation");
    }

private:
    IFrameControl* downstreamControl() const { return dynamic_cast<IFrameControl*>(frameSink_); }

    IFrameSink* frameSink_ = nullptr;
    State state_ = State::Idle;
};
