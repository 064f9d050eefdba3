/*
 * Compares a picture read back with the one written. The clamped source and the result are
 * differenced per channel; red, green and blue give a PSNR and a largest error, while alpha gives
 * only a largest error.
 */
#include "host/PictureComparison.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace kqxhost {

PictureDifference comparePictures(const cv::Mat& source, const cv::Mat& result) {
    if (source.type() != CV_32FC4 || result.type() != CV_32FC4 || source.size() != result.size())
        throw std::invalid_argument("Pictures to compare must be red, green, blue, alpha floats of one size");
    // checkRange fails on any NaN or infinity, which would otherwise spoil the sums.
    if (!cv::checkRange(result)) {
        const double infinite = std::numeric_limits<double>::infinity();
        return {0.0, infinite, infinite};
    }
    cv::Mat clamped = cv::min(cv::max(source, 0.0), 1.0);
    cv::Mat difference;
    cv::absdiff(clamped, result, difference);
    std::vector<cv::Mat> planes;
    cv::split(difference, planes);
    double squares = 0.0;
    double rgbMax = 0.0;
    for (int c = 0; c < 3; ++c) {
        squares += planes[c].dot(planes[c]);
        double largest = 0.0;
        cv::minMaxLoc(planes[c], nullptr, &largest);
        rgbMax = std::max(rgbMax, largest);
    }
    double alphaMax = 0.0;
    cv::minMaxLoc(planes[3], nullptr, &alphaMax);
    // Averaged over three channels of every pixel: if each value is off by 0.01 the mean square is
    // 1e-4, which gives 40 dB.
    const double meanSquare = squares / (3.0 * static_cast<double>(source.total()));
    const double psnr = meanSquare > 0.0 ? 10.0 * std::log10(1.0 / meanSquare) : std::numeric_limits<double>::infinity();
    return {psnr, rgbMax, alphaMax};
}

}  // namespace kqxhost
