#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"
#include "tests/support/ConvertHelpers.h"
#include "tests/support/Presets.h"

namespace testsupport {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using Tolvane::PackedFrame;

// A colour as fractions of full scale; floats may carry any value, NaN included.
struct Colour {
    double r;
    double g;
    double b;
    double a;
};

// Stores `value` in the sample's own units (255 for 8-bit white, 1.0 for float white).
inline void setSample(cv::Mat& image, int row, int column, int channel, double value) {
    const int index = column * image.channels() + channel;
    switch (image.depth()) {
    case CV_8U: image.ptr<std::uint8_t>(row)[index] = cv::saturate_cast<std::uint8_t>(value); break;
    case CV_16U: image.ptr<std::uint16_t>(row)[index] = cv::saturate_cast<std::uint16_t>(value); break;
    default: image.ptr<float>(row)[index] = static_cast<float>(value); break;
    }
}

// Sets R, G, B and (where present) A of one pixel, each scaled to the format's full scale and
// rounded for integer types.
inline void setColour(FullFrame& frame, int row, int column, const Colour& colour) {
    const FrameFormat format = frame.format();
    const double fullScale = Tolvane::fullScaleValue(format.channelType);
    const double values[4] = {colour.r, colour.g, colour.b, colour.a};
    const char names[4] = {'R', 'G', 'B', 'A'};
    for (int i = 0; i < 4; ++i) {
        const int channel = channelPosition(format, names[i]);
        if (channel >= 0) {
            setSample(frame.image(), row, column, channel, values[i] * fullScale);
        }
    }
}

template <typename ColourAt>
FullFrame frameOf(const FrameFormat& format, int rows, int columns, const ColourAt& colourAt) {
    FullFrame frame(format, rows, columns);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            setColour(frame, row, column, colourAt(row, column));
        }
    }
    return frame;
}

inline FullFrame uniformFrame(const FrameFormat& format, int rows, int columns, const Colour& colour) {
    return frameOf(format, rows, columns, [&colour](int, int) { return colour; });
}

// One frame from raw samples in the source's own units, pixel by pixel, row by row.
inline FullFrame frameOfSamples(const FrameFormat& format, int rows, int columns,
                                const std::vector<std::vector<double>>& pixels) {
    FullFrame frame(format, rows, columns);
    for (int p = 0; p < rows * columns; ++p) {
        for (int channel = 0; channel < static_cast<int>(pixels[p].size()); ++channel) {
            setSample(frame.image(), p / columns, p % columns, channel, pixels[p][channel]);
        }
    }
    return frame;
}

// A golden vector: these source samples (own units, channel order, pixel by pixel) give these bytes.
struct BytesCase {
    const char* what;
    FrameFormat source;
    FrameFormat destination;
    std::vector<std::vector<double>> pixels;
    std::vector<std::uint8_t> bytes;
};

inline void PrintTo(const BytesCase& c, std::ostream* os) {
    *os << c.what << ": " << toString(c.source) << " to " << toString(c.destination);
}

inline std::vector<std::uint8_t> blockBytes(const PackedFrame& frame, int row, int column) {
    const cv::Mat& blocks = frame.image();
    const std::uint8_t* begin = blocks.ptr(row) + column * blocks.elemSize();
    return {begin, begin + blocks.elemSize()};
}

// Every byte of every block, row by row.
inline std::vector<std::uint8_t> allBytes(const PackedFrame& frame) {
    std::vector<std::uint8_t> bytes;
    const cv::Mat& blocks = frame.image();
    for (int row = 0; row < blocks.rows; ++row) {
        const std::uint8_t* line = blocks.ptr(row);
        bytes.insert(bytes.end(), line, line + blocks.cols * blocks.elemSize());
    }
    return bytes;
}

}  // namespace testsupport
