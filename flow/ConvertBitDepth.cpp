#include "flow/ConvertBitDepth.h"

#include <stdexcept>

#include "flow/ForEachRow.h"
#include "flow/SampleConverter.h"

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;

namespace {

void requireSameLayout(const FrameFormat& source, const FrameFormat& destination) {
    if (source.colourspace != destination.colourspace)
        throw std::runtime_error("Source colourspace " + toString(source.colourspace) +
                                 " does not match destination colourspace " + toString(destination.colourspace));
    if (source.channelFormat != destination.channelFormat)
        throw std::runtime_error("Source channel format " + source.channelFormat +
                                 " does not match destination channel format " + destination.channelFormat);
}

// Row stripes over the threads, each row in one pass.
cv::Mat scaleSamples(const cv::Mat& image, const SampleConverter& converter, int depth) {
    cv::Mat converted(image.rows, image.cols, CV_MAKETYPE(depth, image.channels()));
    const int count = image.cols * image.channels();
    forEachRow(image.rows, [&](int row) { converter.convertRow(image.ptr(row), converted.ptr(row), count); });
    return converted;
}

}  // namespace

std::unique_ptr<IFrame> ConvertBitDepth::convert(std::unique_ptr<IFrame> frame) const {
    const auto* full = dynamic_cast<const FullFrame*>(frame.get());
    if (full == nullptr)
        throw std::runtime_error("Can only convert FullFrame images");
    const FrameFormat source = full->format();
    requireSameLayout(source, outputFormat_);
    const BitDepthKey key{source.channelType, outputFormat_.channelType};
    const SampleConverter& converter = sampleConverterFor(full->image().depth(), key);
    const int depth = BitDepthTable().at(key).depth;
    return std::make_unique<FullFrame>(outputFormat_, scaleSamples(full->image(), converter, depth), false);
}

}  // namespace Framlith
