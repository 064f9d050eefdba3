#pragma once

#include <opencv2/core.hpp>

namespace kqxhost {

// How a picture read back differs from the one written; both red, green, blue, alpha floats.
struct PictureDifference {
    double rgbPsnr;        // dB over red, green and blue against a peak of 1.0; infinite when equal
    double rgbMaxError;    // largest absolute difference of a red, green or blue value
    double alphaMaxError;  // largest absolute difference of an alpha value
};

// The source is clamped to [0, 1] first: no codec can hold more.
PictureDifference comparePictures(const cv::Mat& source, const cv::Mat& result);

}  // namespace kqxhost
