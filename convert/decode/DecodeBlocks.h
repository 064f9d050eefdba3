#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "convert/blocks/ForEachElement.h"
#include "frame/ImageFrame.h"
#include "frame/OpenCvTypeName.h"

namespace Framlith {

// A conversion function is bound to one block and one output layout; called with a frame of
// another matrix type it would read or write past its elements, so it refuses before the loop.
inline void requireOpenCvType(const Tolvane::FrameFormat& format, const cv::Mat& image, int expected) {
    if (image.type() != expected) {
        throw std::runtime_error("Decoder for " + Tolvane::toString(format) + " needs OpenCV type " +
                                 Tolvane::openCvTypeName(expected) + " and is incompatible with supplied image of type " +
                                 Tolvane::openCvTypeName(image.type()));
    }
}

enum class OutputFill { FullScale, None };

// The full output of a decoder: `rows` x `cols` pixels of `outputFormat`, every channel set to the
// format's full scale (so alpha is opaque wherever a block operation leaves it) unless the block
// operation writes every channel itself.
template <typename Layout>
Tolvane::FullFrame makeDecodedFrame(const Tolvane::FrameFormat& outputFormat, int rows, int cols, OutputFill fill) {
    Tolvane::FullFrame output(outputFormat, rows, cols);
    if (!output.image().empty()) {
        requireOpenCvType(outputFormat, output.image(), Layout::openCvType);
        if (fill == OutputFill::FullScale) {
            output.image() = cv::Scalar::all(Tolvane::fullScaleValue(outputFormat.channelType));
        }
    }
    return output;
}

// Calls `operation(bytes, blockRow, blockColumn)` once per block, in parallel row stripes; a
// matrix without elements is skipped.
template <typename Element, typename Operation>
void forEachBlock(const Tolvane::FrameFormat& format, const cv::Mat& blocks, const Operation& operation) {
    if (!blocks.empty()) {
        requireOpenCvType(format, blocks, cv::traits::Type<Element>::value);
    }
    forEachElement<Element>(blocks, [&operation](const Element& element, const int* position) {
        operation(reinterpret_cast<const std::uint8_t*>(&element), position[0], position[1]);
    });
}

using BlockDecoder = void (*)(const std::uint8_t* block, int blockRow, int blockColumn, cv::Mat& output);

// A PackedToFullConverter: the output of the input's pixel size, filled, then `decode` once per
// block of the input writing that block's pixels.
template <typename Element, typename Layout, BlockDecoder decode, OutputFill fill = OutputFill::FullScale>
Tolvane::FullFrame decodeBlocks(const Tolvane::PackedFrame& input, const Tolvane::FrameFormat& outputFormat) {
    Tolvane::FullFrame output = makeDecodedFrame<Layout>(outputFormat, input.rows(), input.cols(), fill);
    cv::Mat& pixels = output.image();
    forEachBlock<Element>(input.format(), input.image(),
                          [&pixels](const std::uint8_t* block, int r, int c) { decode(block, r, c, pixels); });
    return output;
}

}  // namespace Framlith
