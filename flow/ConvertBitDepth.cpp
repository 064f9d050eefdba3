#include "framlith/flow/ConvertBitDepth.h"

#include <stdexcept>

#include "framlith/flow/ForEachRow.h"
#include "framlith/flow/RequirePixels.h"
#include "framlith/flow/SampleConverter.h"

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
void scaleSamples(const cv::Mat& image, const SampleConverter& converter, cv::Mat& converted) {
    const int count = image.cols * image.channels();
    forEachRow(image.rows, [&](int row) { converter.convertRow(image.ptr(row), converted.ptr(row), count); });
}

}  // namespace

std::unique_ptr<IFrame> ConvertBitDepth::convert(std::unique_ptr<IFrame> frame) const {
    const auto* full = dynamic_cast<const FullFrame*>(frame.get());
    if (full == nullptr)
        throw std::runtime_error("Can only convert FullFrame images");
    const FrameFormat source = full->format();
    requireSameLayout(source, outputFormat_);
    const BitDepthKey key{source.channelType, outputFormat_.channelType};
    const cv::Mat& image = full->image();
    const SampleConverter& converter = sampleConverterFor(image.depth(), key);
    // Refused as in every other step, so that a path of this step alone gives the same message.
    requirePixels(image);
    const int type = CV_MAKETYPE(BitDepthTable().at(key).depth, image.channels());
    // From the frame pool when the output format's matrix type is the conversion's.
    auto output = std::make_unique<FullFrame>(outputFormat_, image.rows, image.cols);
    if (output->image().type() != type)
        output->image().create(image.rows, image.cols, type);
    scaleSamples(image, converter, output->image());
    return output;
}

}  // namespace Framlith
