#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/ForEachBlockRow.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/OpenCvTypeName.h"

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

// A PackedToFullConverter: the output of the input's pixel size, then `RowDecoder` once per row
// of blocks. A RowDecoder is default-constructed before the loop (it gathers its tables there) and
// called as decodeRow(blocks, blockCount, output, blockRow) to write every channel of the pixels
// of that row of blocks, alpha included: nothing fills the output beforehand.
template <typename Element, typename Layout, typename RowDecoder>
Tolvane::FullFrame decodeBlockRows(const Tolvane::PackedFrame& input, const Tolvane::FrameFormat& outputFormat) {
    Tolvane::FullFrame output(outputFormat, input.rows(), input.cols());
    cv::Mat& pixels = output.image();
    if (!pixels.empty()) {
        requireOpenCvType(outputFormat, pixels, Layout::openCvType);
    }
    const cv::Mat& blocks = input.image();
    if (blocks.empty()) {
        return output;
    }
    requireOpenCvType(input.format(), blocks, cv::traits::Type<Element>::value);
    const RowDecoder decodeRow;
    forEachBlockRow(blocks.rows, [&](int blockRow) { decodeRow(blocks.ptr(blockRow), blocks.cols, pixels, blockRow); });
    return output;
}

}  // namespace Framlith
