/*
 * Plans and runs an Encoder's filter chain. The constructor asks choosePath for steps, makes one
 * filter per step and adds them to the pipeline in order. A two-state machine then gates calls:
 * connect, disconnect and start are allowed only while Idle, and encode, onNewFrame and stop only
 * while Encoding.
 */
#include "framlith/encoder/Encoder.h"

#include <stdexcept>

#include "framlith/flow/ConvertNoOperation.h"

namespace Framlith {

using Tolvane::FrameFormat;

namespace {

// Points into the registry's static map, or gives null when the pair has no row.
const std::vector<ConversionStep>* findRow(const FrameFormat& destination, const FrameFormat& source) {
    const auto row = ConversionPathTable().find({destination, source});
    return row == ConversionPathTable().end() ? nullptr : &row->second;
}

}  // namespace

std::string toString(EncoderState state) {
    switch (state) {
    case EncoderState::Idle:
        return "Idle";
    case EncoderState::Encoding:
        return "Encoding";
    }
    // Reached only for values outside the enumerators; a cast from 7 gives "Unknown EncoderState
    // 7".
    return "Unknown EncoderState " + std::to_string(static_cast<std::uint32_t>(state));
}

Encoder::Encoder(const FrameFormat& inputFormat, const FrameFormat& outputFormat)
    : inputFormat_(inputFormat), outputFormat_(outputFormat) {
    for (const ConversionStep& step : choosePath(inputFormat_, outputFormat_)) {
        // get() is taken before the move, and the move does not relocate the filter, so the
        // pipeline and filters_ refer to the same object.
        std::unique_ptr<IFrameFilter> filter = step.second(step.first);
        pipeline_.add(filter.get());
        filters_.push_back(std::move(filter));
    }
}

std::vector<ConversionStep> Encoder::choosePath(const FrameFormat& inputFormat, const FrameFormat& outputFormat) {
    if (inputFormat == outputFormat)
        return {ConversionStep(outputFormat, ConvertNoOperation::create)};
    if (const auto* row = findRow(outputFormat, inputFormat))
        return *row;
    // With no direct row, RGB_U8 to YCbCr422_U10 yields colourspace to BGRA_U8, then bitDepth to
    // BGRA_F32, then toYCbCr.
    return findConversionPath(inputFormat, outputFormat);
}

std::vector<ConversionStep> Encoder::findConversionPath(const FrameFormat& inputFormat,
                                                        const FrameFormat& outputFormat) {
    // No row maps the hub to itself, so a hub input or output without a direct row throws here.
    const auto* toHub = findRow(hubFormat(), inputFormat);
    const auto* fromHub = findRow(outputFormat, hubFormat());
    if (toHub == nullptr || fromHub == nullptr)
        throw std::runtime_error("Encoding is not supported from " + toString(inputFormat) + " to " +
                                 toString(outputFormat));
    std::vector<ConversionStep> path = *toHub;
    path.insert(path.end(), fromHub->begin(), fromHub->end());
    return path;
}

void Encoder::requireState(EncoderState required) const {
    if (state_ != required)
        throw std::runtime_error("Encoder state must be " + toString(required) + " for this operation");
}

void Encoder::connect(IFrameSink* frameSink) {
    requireState(EncoderState::Idle);
    pipeline_.connect(frameSink);
}

void Encoder::disconnect(IFrameSink* frameSink) {
    requireState(EncoderState::Idle);
    pipeline_.disconnect(frameSink);
}

void Encoder::start() {
    requireState(EncoderState::Idle);
    pipeline_.start();
    // Set only after the pipeline starts, so a throwing start leaves the encoder Idle.
    state_ = EncoderState::Encoding;
}

void Encoder::stop() {
    requireState(EncoderState::Encoding);
    pipeline_.stop();
    state_ = EncoderState::Idle;
}

void Encoder::encode(std::unique_ptr<IFrame> frame) {
    requireState(EncoderState::Encoding);
    if (!frame)
        throw std::runtime_error("no frame data");
    if (frame->format() != inputFormat_)
        throw std::runtime_error("input format must be " + toString(inputFormat_));
    pipeline_.push(std::move(frame));
}

void Encoder::onNewFrame(std::unique_ptr<IFrame> frame) { encode(std::move(frame)); }

}  // namespace Framlith
