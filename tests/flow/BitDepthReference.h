#pragma once

#include <opencv2/core.hpp>

#include "framlith/flow/BitDepthTable.h"
#include "framlith/frame/FrameFormat.h"

// The whole-frame bit-depth conversion as one OpenCV pipeline over the whole matrix, kept as the
// reference that the striped conversion must reproduce bit for bit.
namespace bitdepthreference {

inline cv::Mat saturatedFloats(const cv::Mat& image, double top) {
    cv::Mat bounded = image.clone();
    cv::patchNaNs(bounded, 0.0);
    cv::max(bounded, cv::Scalar::all(0.0), bounded);
    cv::min(bounded, cv::Scalar::all(top), bounded);
    return bounded;
}

inline cv::Mat scaleSamples(const cv::Mat& image, const Framlith::BitDepthConversion& conversion,
                            Tolvane::ChannelType destination) {
    cv::Mat converted;
    if (image.empty()) {
        converted.create(image.rows, image.cols, CV_MAKETYPE(conversion.depth, image.channels()));
        return converted;
    }
    const double fullScale = Tolvane::fullScaleValue(destination);
    const bool floatToCodes = image.depth() == CV_32F && conversion.depth != CV_32F;
    const cv::Mat source = floatToCodes ? saturatedFloats(image, fullScale / conversion.scale) : image;
    source.convertTo(converted, conversion.depth, conversion.scale, 0.0);
    // Floats have no integer range to respect.
    const double containerMaximum = conversion.depth == CV_8U ? 255.0 : conversion.depth == CV_16U ? 65535.0 : 0.0;
    if (fullScale < containerMaximum)
        converted = cv::min(converted, fullScale);
    return converted;
}

}  // namespace bitdepthreference
