#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/ConvertBitDepth.h"
#include "framlith/flow/SampleConverter.h"
#include "framlith/frame/ImageFrame.h"
#include "tests/flow/BitDepthReference.h"
#include "tests/support/ConvertHelpers.h"

using namespace Framlith;
using Tolvane::ChannelType;
using Tolvane::FrameFormat;
using Tolvane::FullFrame;

namespace {

FrameFormat rgbOf(ChannelType type) {
    using CT = ChannelType;
    switch (type) {
    case CT::U8:
        return FrameFormat::RGB_U8();
    case CT::U10:
        return FrameFormat::RGB_U10();
    case CT::U12:
        return FrameFormat::RGB_U12();
    case CT::U15plus1:
        return FrameFormat::RGB_U15plus1();
    case CT::U16:
        return FrameFormat::RGB_U16();
    default:
        return FrameFormat::RGB_F32();
    }
}

int depthOf(ChannelType type) { return CV_MAT_DEPTH(Tolvane::fullFrameOpenCvTypes().at(rgbOf(type))); }

// Every code of an 8- or 16-bit depth, in a 1 x codes single-channel row.
cv::Mat allCodes(int depth) {
    const int count = depth == CV_8U ? 256 : 65536;
    cv::Mat codes(1, count, CV_32S);
    for (int code = 0; code < count; ++code) {
        codes.at<int>(code) = code;
    }
    cv::Mat converted;
    codes.convertTo(converted, depth);
    return converted;
}

// The float values where conversions go wrong: NaNs, infinities, zeros, denormals, values past the
// int range, and around every half code and every code of the destination; then random values in
// and around [0, 1] and random bit patterns.
cv::Mat edgeFloats(double scale, double fullScale) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> values{std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::signaling_NaN(), inf, -inf, 0.0f, -0.0f,
                              std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(), std::nextafter(std::numeric_limits<float>::min(), 0.0f),
                              std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 2147483648.0f,
                              -2147483648.0f, 4294967296.0f, 65535.5f, 1e20f, -1e20f, 1.0f, -1.0f, 2.0f, 0.5f};
    auto around = [&values, inf](float centre, int ulps) {
        float below = centre;
        float above = centre;
        values.push_back(centre);
        for (int k = 0; k < ulps; ++k) {
            below = std::nextafter(below, -inf);
            above = std::nextafter(above, inf);
            values.push_back(below);
            values.push_back(above);
        }
    };
    for (int code = 0; code <= static_cast<int>(fullScale); ++code) {
        around(static_cast<float>((code + 0.5) / scale), 3);
        around(static_cast<float>(code / scale), 1);
    }
    cv::RNG rng(2024);
    for (int k = 0; k < 4000; ++k) {
        values.push_back(rng.uniform(-0.25f, 1.25f));
        const std::uint32_t bits = rng.next();
        float pattern;
        std::memcpy(&pattern, &bits, sizeof pattern);
        values.push_back(pattern);
    }
    return cv::Mat(values, true).reshape(1, 1);
}

// Row r, sample c holds values[(r + c) mod n], one row per value: every value sits at every
// position of a short row (the vector chunks and the tail).
cv::Mat everyValueAtEveryPosition(const cv::Mat& values, int samplesPerRow) {
    const int n = values.cols;
    cv::Mat frame(n, samplesPerRow, values.type());
    const std::size_t size = values.elemSize();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < samplesPerRow; ++c) {
            std::memcpy(frame.ptr(r) + c * size, values.ptr() + (r + c) % n * size, size);
        }
    }
    return frame;
}

// One long row: all values, then the first again, so the row is no multiple of a vector width.
cv::Mat oneLongRow(const cv::Mat& values) {
    cv::Mat row;
    cv::hconcat(values, values.colRange(0, 1), row);
    return row;
}

// The samples as pixels of the source's RGB format, padded with copies of the first sample to
// whole pixels.
cv::Mat wholePixels(const cv::Mat& samples, const FrameFormat& format) {
    const int channels = CV_MAT_CN(Tolvane::fullFrameOpenCvTypes().at(format));
    cv::Mat padded = samples;
    if (samples.cols % channels != 0) {
        cv::hconcat(samples, cv::repeat(samples.colRange(0, 1), samples.rows, channels - samples.cols % channels), padded);
    }
    return padded.reshape(channels);
}

void expectReferenceBits(const cv::Mat& samples, ChannelType source, ChannelType destination, const std::string& what) {
    const cv::Mat image = wholePixels(samples, rgbOf(source));
    const ConvertBitDepth filter(rgbOf(destination));
    const auto result = filter.convert(std::make_unique<FullFrame>(rgbOf(source), image, false));
    const cv::Mat reference =
        bitdepthreference::scaleSamples(image, BitDepthTable().at({source, destination}), destination);
    EXPECT_TRUE(testsupport::sameBytes(dynamic_cast<FullFrame&>(*result).image(), reference))
        << toString(source) << " -> " << toString(destination) << ", " << what;
}

class StripedBitDepth : public testing::Test {
protected:
    ~StripedBitDepth() override { cv::setNumThreads(threads_); }
    const int threads_ = cv::getNumThreads();
};

// Every row of the table, on one thread and eight: integer sources on every code, float sources on
// the edge values, each at every position of a 13-pixel row and in one long row, give the bytes of
// the whole-frame OpenCV conversion.
TEST_F(StripedBitDepth, GivesTheWholeFrameBytesForEveryRow) {
    for (const int threads : {1, 8}) {
        cv::setNumThreads(threads);
        for (const auto& [key, conversion] : BitDepthTable()) {
            const int sourceDepth = depthOf(key.first);
            const cv::Mat values = sourceDepth == CV_32F
                                       ? edgeFloats(conversion.scale, Tolvane::fullScaleValue(key.second))
                                       : allCodes(sourceDepth);
            const std::string threadText = std::to_string(threads) + " threads";
            expectReferenceBits(everyValueAtEveryPosition(values, 39), key.first, key.second,
                                "every position of a row, " + threadText);
            expectReferenceBits(oneLongRow(values), key.first, key.second, "one long row, " + threadText);
        }
    }
}

// Every integer row takes the multiplication (so the sweep above ran it on every code), none the
// table of all codes.
TEST(StripedBitDepthPaths, IntegerSourcesTakeTheMultiplication) {
    for (const auto& [key, conversion] : BitDepthTable()) {
        const int sourceDepth = depthOf(key.first);
        if (sourceDepth != CV_32F) {
            EXPECT_TRUE(sampleConverterFor(sourceDepth, key).multiplies()) << toString(key.first) << " -> " << toString(key.second);
        }
    }
}

}  // namespace
