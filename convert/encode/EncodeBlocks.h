#pragma once

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "convert/blocks/ForEachElement.h"
#include "frame/ImageFrame.h"
#include "frame/OpenCvTypeName.h"

namespace Framlith {

// The element type of a matrix must be the one a block operation was written for; a direct call
// with other formats would otherwise read or write past the matrices' rows.
inline void requireElementType(const cv::Mat& matrix, int expectedType, const char* role) {
    if (matrix.type() != expectedType) {
        throw std::runtime_error(std::string("Conversion expects ") + role + " OpenCV type " +
                                 Tolvane::openCvTypeName(expectedType) + ", got " + Tolvane::openCvTypeName(matrix.type()));
    }
}

// The conversion-function contract for full to packed: the packed output of the input's pixel
// size (its constructor refuses sizes that are not whole blocks), no fill, then one call of
// `blockOperation` per output block, which reads the input pixels of that block.
template <typename SourcePixel, typename Block, typename BlockOperation>
Tolvane::PackedFrame encodeBlocks(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat,
                                  const BlockOperation& blockOperation) {
    Tolvane::PackedFrame output(outputFormat, input.rows(), input.cols());
    const cv::Mat& source = input.image();
    if (!source.empty()) {
        requireElementType(source, cv::traits::Type<SourcePixel>::value, "source");
        requireElementType(output.image(), cv::traits::Type<Block>::value, "destination");
    }
    forEachElement<Block>(output.image(), [&source, &blockOperation](Block& block, const int* position) {
        blockOperation(source, position, block);
    });
    return output;
}

// A conversion function fixed at compile time by its source layout and block operation, so that
// nothing is looked up per block.
template <typename Layout, typename Block, void (*blockOperation)(const cv::Mat&, const int*, Block&)>
Tolvane::PackedFrame encodeWith(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    return encodeBlocks<typename Layout::Pixel, Block>(input, outputFormat, blockOperation);
}

}  // namespace Framlith
