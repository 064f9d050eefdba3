#include "flow/ConvertBitDepth.h"

#include <stdexcept>

#include "flow/BitDepthTable.h"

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

const BitDepthConversion& findBitDepthConversion(const FrameFormat& source, const FrameFormat& destination) {
    const auto row = BitDepthTable().find({source.channelType, destination.channelType});
    if (row == BitDepthTable().end())
        throw std::runtime_error("Bit depth conversion is not supported from " + toString(source.channelType) +
                                 " to " + toString(destination.channelType));
    return row->second;
}

double containerMaximum(int depth) {
    switch (depth) {
    case CV_8U:
        return 255.0;
    case CV_16U:
        return 65535.0;
    default:
        return 0.0;  // float: no integer range to respect
    }
}

// Floats bound for integer codes: NaN becomes 0 and everything else stops within [0, top] before
// convertTo, whose rounding turns values past the int range (and infinities) into INT_MIN, which
// would then saturate to 0.
cv::Mat saturatedFloats(const cv::Mat& image, double top) {
    cv::Mat bounded = image.clone();
    cv::patchNaNs(bounded, 0.0);
    cv::max(bounded, cv::Scalar::all(0.0), bounded);
    cv::min(bounded, cv::Scalar::all(top), bounded);
    return bounded;
}

cv::Mat scaleSamples(const cv::Mat& image, const BitDepthConversion& conversion, const FrameFormat& destination) {
    cv::Mat converted;
    if (image.empty()) {
        // convertTo would drop the type of an empty matrix.
        converted.create(image.rows, image.cols, CV_MAKETYPE(conversion.depth, image.channels()));
        return converted;
    }
    // 10- and 12-bit samples live in 16-bit containers: super-whites must stop at their own full scale.
    const double fullScale = Tolvane::fullScaleValue(destination.channelType);
    const bool floatToCodes = image.depth() == CV_32F && conversion.depth != CV_32F;
    const cv::Mat source = floatToCodes ? saturatedFloats(image, fullScale / conversion.scale) : image;
    source.convertTo(converted, conversion.depth, conversion.scale, 0.0);
    if (fullScale < containerMaximum(conversion.depth))
        converted = cv::min(converted, fullScale);
    return converted;
}

}  // namespace

std::unique_ptr<IFrame> ConvertBitDepth::convert(std::unique_ptr<IFrame> frame) const {
    const auto* full = dynamic_cast<const FullFrame*>(frame.get());
    if (full == nullptr)
        throw std::runtime_error("Can only convert FullFrame images");
    const FrameFormat source = full->format();
    requireSameLayout(source, outputFormat_);
    const BitDepthConversion& conversion = findBitDepthConversion(source, outputFormat_);
    return std::make_unique<FullFrame>(outputFormat_, scaleSamples(full->image(), conversion, outputFormat_), false);
}

}  // namespace Framlith
