#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "framlith/flow/ConverterTable.h"
#include "framlith/frame/ImageFrame.h"
#include "tests/support/ConvertHelpers.h"

namespace testsupport {

// A packed frame of `rows` x `cols` pixels whose blocks are `bytes`, row after row.
inline Tolvane::PackedFrame packedFrame(const Tolvane::FrameFormat& format, int rows, int cols,
                                        const std::vector<std::uint8_t>& bytes) {
    Tolvane::PackedFrame frame(format, rows, cols);
    cv::Mat& blocks = frame.image();
    const std::size_t rowBytes = blocks.cols * blocks.elemSize();
    if (bytes.size() != rowBytes * blocks.rows) {
        throw std::invalid_argument("block bytes do not fill the frame");
    }
    for (int r = 0; r < blocks.rows; ++r) {
        std::memcpy(blocks.ptr(r), bytes.data() + r * rowBytes, rowBytes);
    }
    return frame;
}

// A packed frame of deterministic pseudo-random blocks.
inline Tolvane::PackedFrame noiseFrame(const Tolvane::FrameFormat& format, int rows, int cols, std::uint64_t seed) {
    Tolvane::PackedFrame frame(format, rows, cols);
    cv::Mat bytes(frame.image().rows, frame.image().cols * static_cast<int>(frame.image().elemSize()), CV_8UC1,
                  frame.image().data, frame.image().step);
    cv::RNG rng(seed);
    rng.fill(bytes, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// Channel `channel` of pixel (row, col) of a full frame's matrix, whatever its depth.
inline double channelValue(const cv::Mat& image, int row, int col, int channel) {
    const int index = col * image.channels() + channel;
    switch (image.depth()) {
    case CV_8U: return image.ptr<std::uint8_t>(row)[index];
    case CV_16U: return image.ptr<std::uint16_t>(row)[index];
    case CV_32F: return image.ptr<float>(row)[index];
    default: throw std::invalid_argument("unexpected depth");
    }
}

inline std::vector<double> pixelValues(const cv::Mat& image, int row, int col) {
    std::vector<double> values;
    for (int channel = 0; channel < image.channels(); ++channel) {
        values.push_back(channelValue(image, row, col, channel));
    }
    return values;
}

// A frame of crafted blocks and the pixels it decodes to, each in the destination's channel order.
struct DecodeVector {
    const char* what;
    Tolvane::FrameFormat source;
    Tolvane::FrameFormat destination;
    int rows;
    int cols;
    std::vector<std::uint8_t> blocks;
    std::vector<std::vector<double>> pixels;  // row by row
    friend void PrintTo(const DecodeVector& v, std::ostream* os) { *os << v.what; }
};

// Integer outputs must match exactly; float outputs to within a float step of the listed decimals.
inline void expectDecodes(const Framlith::PackedToFullTable& table, const DecodeVector& v) {
    const Tolvane::PackedFrame input = packedFrame(v.source, v.rows, v.cols, v.blocks);
    const Tolvane::FullFrame output = convertWith(table, input, v.destination);
    ASSERT_EQ(output.rows(), v.rows);
    ASSERT_EQ(output.rows() * output.cols(), static_cast<int>(v.pixels.size()));
    const double tolerance = v.destination.channelType == Tolvane::ChannelType::F32 ? 1e-7 : 0.0;
    for (int p = 0; p < static_cast<int>(v.pixels.size()); ++p) {
        const std::vector<double> actual = pixelValues(output.image(), p / v.cols, p % v.cols);
        ASSERT_EQ(actual.size(), v.pixels[p].size());
        for (std::size_t channel = 0; channel < actual.size(); ++channel) {
            EXPECT_NEAR(actual[channel], v.pixels[p][channel], tolerance) << "pixel " << p << " channel " << channel;
        }
    }
}

}  // namespace testsupport
