#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framlith/encoder/ConversionRegistry.h"
#include "framlith/flow/FrameFlow.h"
#include "framlith/flow/FramePipeline.h"

namespace Framlith {

enum class EncoderState : std::uint32_t {
    Idle = 0,
    Encoding = 1,
};

std::string toString(EncoderState state);

// Converts frames of its input format into its output format through a chain of filters planned
// once, at construction, from the conversion-path registry.
class Encoder : public IFrameControl, public IFrameFilter {
public:
    Encoder(const Tolvane::FrameFormat& inputFormat, const Tolvane::FrameFormat& outputFormat);

    void start() override;
    void stop() override;
    void connect(IFrameSink* frameSink) override;
    void disconnect(IFrameSink* frameSink) override;
    void onNewFrame(std::unique_ptr<IFrame> frame) override;

    // The converted frame has reached the connected sink when this returns.
    void encode(std::unique_ptr<IFrame> frame);

    EncoderState state() const { return state_; }
    void requireState(EncoderState required) const;

    // The steps an Encoder between these formats builds: one no-operation step for equal formats,
    // else the registry's row for the pair, else the path through the hub.
    static std::vector<ConversionStep> choosePath(const Tolvane::FrameFormat& inputFormat,
                                                  const Tolvane::FrameFormat& outputFormat);
    // Input to the hub, then the hub to the output; throws when either half is missing.
    static std::vector<ConversionStep> findConversionPath(const Tolvane::FrameFormat& inputFormat,
                                                          const Tolvane::FrameFormat& outputFormat);
    static Tolvane::FrameFormat hubFormat() { return Tolvane::FrameFormat::BGRA_F32(); }

private:
    Tolvane::FrameFormat inputFormat_;
    Tolvane::FrameFormat outputFormat_;
    FramePipeline pipeline_;
    std::vector<std::unique_ptr<IFrameFilter>> filters_;
    EncoderState state_ = EncoderState::Idle;
};

}  // namespace Framlith
