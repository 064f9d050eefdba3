/*
 * Computes, in double, the YUYV-422 values the GPU encoder should produce from an RGB frame, for
 * use as an ExpectedOutput. Each pixel's R, G and B are found by their letters in the channel
 * format and scaled to 0..1 by the channel type's full scale. Each pair of pixels in a row becomes
 * one four-sample element: left Y, mean Cb, right Y, mean Cr. These are scaled to 8-bit codes and
 * left unrounded.
 */
#include "tests/opengl/support/YuyvEncodingReference.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace testsupport {

using Tolvane::FrameFormat;

namespace {

struct Rgb {
    double red, green, blue;
};

struct YCbCr {
    double y, cb, cr;
};

double unitClamped(double value) { return std::min(std::max(value, 0.0), 1.0); }

// The index counts samples along the row: pixel x times the channel count plus the channel. Only
// 8-bit, 16-bit and float depths can be read; any other depth throws.
double sampleOf(const cv::Mat& image, int row, int x, int channel) {
    const int index = x * image.channels() + channel;
    switch (image.depth()) {
    case CV_8U:
        return image.ptr<std::uint8_t>(row)[index];
    case CV_16U:
        return image.ptr<std::uint16_t>(row)[index];
    case CV_32F:
        return image.ptr<float>(row)[index];
    default:
        throw std::runtime_error("no YUYV-422 encoding reference for element type " + std::to_string(image.type()));
    }
}

// Pixel x of a row, each channel in 0..1 of the format's full scale.
Rgb rgbOf(Tolvane::IImageFrame& input, int row, int x) {
    // A letter's position in channelFormat is its channel index, so "BGRA" reads red from channel
    // 2. A frame that lacks R, G or B throws.
    const std::string& order = input.format().channelFormat;
    const double scale = Tolvane::fullScaleValue(input.format().channelType);
    const auto unit = [&](char channel) {
        const auto at = order.find(channel);
        if (at == std::string::npos)
            throw std::runtime_error("no YUYV-422 encoding reference for " + toString(input.format()));
        return unitClamped(sampleOf(input.image(), row, x, static_cast<int>(at)) / scale);
    };
    return {unit('R'), unit('G'), unit('B')};
}

YCbCr roundedYCbCrOf(const Rgb& c) {
    return {unitClamped(0.299 * c.red + 0.587 * c.green + 0.114 * c.blue),
            unitClamped(0.5 - 0.169 * c.red - 0.331 * c.green + 0.5 * c.blue),
            unitClamped(0.5 + 0.5 * c.red - 0.419 * c.green - 0.081 * c.blue)};
}

}  // namespace

cv::Mat yuyvEncodingReference(Tolvane::IImageFrame& input, const FrameFormat& destination) {
    if (destination != FrameFormat::YUYV_422())
        throw std::runtime_error("the YUYV-422 encoding reference cannot make " + toString(destination));
    constexpr double codes = 255.0;
    // Integer halving drops the last pixel of an odd row: 5 columns give 2 blocks and pixel 4 is
    // unused.
    cv::Mat expected(input.rows(), input.cols() / 2, CV_64FC4);
    for (int r = 0; r < expected.rows; ++r)
        for (int block = 0; block < expected.cols; ++block) {
            const YCbCr left = roundedYCbCrOf(rgbOf(input, r, 2 * block));
            const YCbCr right = roundedYCbCrOf(rgbOf(input, r, 2 * block + 1));
            // Cb and Cr are averaged over the pair after each pixel is clamped. A unit value of
            // 1.0 becomes 255.
            expected.at<cv::Vec4d>(r, block) = cv::Vec4d(left.y, (left.cb + right.cb) / 2, right.y,
                                                         (left.cr + right.cr) / 2) *
                                               codes;
        }
    return expected;
}

}  // namespace testsupport
