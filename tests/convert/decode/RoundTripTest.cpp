#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include <opencv2/core.hpp>

#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "tests/convert/decode/DecodeTestSupport.h"

using namespace Tolvane;

namespace {

using F = FrameFormat;

// Every 8-bit colour, as a pair of equal pixels sharing one chroma pair, through "YUYV-422" and
// back: with chroma centred at 127.5 and the encoder's rounding, no channel moves by more than one
// code and the errors do not lean to one side.
TEST(YCbCrRoundTrip, EveryEightBitColourComesBackWithinOneCode) {
    const auto& encode = Framlith::RGBtoYCbCr42xTable().at({F::YUYV_422(), F::RGB_U8()});
    const auto& decode = Framlith::YCbCr42xToRGBTable().at({F::RGB_U8(), F::YUYV_422()});
    std::int64_t errorSum[3] = {0, 0, 0};
    for (int red = 0; red < 256; ++red) {
        FullFrame colours(F::RGB_U8(), 256, 512);
        for (int green = 0; green < 256; ++green) {
            auto* pixel = colours.image().ptr<cv::Vec3b>(green);
            for (int x = 0; x < 512; ++x) {
                pixel[x] = cv::Vec3b(static_cast<uchar>(red), static_cast<uchar>(green), static_cast<uchar>(x / 2));
            }
        }
        const FullFrame back = decode(encode(colours, F::YUYV_422()), F::RGB_U8());
        cv::Mat error;
        cv::subtract(back.image(), colours.image(), error, cv::noArray(), CV_16SC3);
        double lowest = 0;
        double highest = 0;
        cv::minMaxLoc(error.reshape(1), &lowest, &highest);
        ASSERT_GE(lowest, -1) << "red " << red;
        ASSERT_LE(highest, 1) << "red " << red;
        const cv::Scalar sums = cv::sum(error);
        for (int channel = 0; channel < 3; ++channel) {
            errorSum[channel] += static_cast<std::int64_t>(sums[channel]);
        }
    }
    for (std::int64_t sum : errorSum) {
        EXPECT_LT(std::abs(static_cast<double>(sum)) / (1 << 25), 0.01);
    }
}

}  // namespace
