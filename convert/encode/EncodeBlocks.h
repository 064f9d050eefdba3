#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/ForEachBlockRow.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/OpenCvTypeName.h"

namespace Framlith {

// The element type of a matrix must be the one a block operation was written for; a direct call
// with other formats would otherwise read or write past the matrices' rows.
inline void requireElementType(const cv::Mat& matrix, int expectedType, const char* role) {
    if (matrix.type() != expectedType) {
        throw std::runtime_error(std::string("Conversion expects ") + role + " OpenCV type " +
                                 Tolvane::openCvTypeName(expectedType) + ", got " + Tolvane::openCvTypeName(matrix.type()));
    }
}

// A block encoder reads the source pixels of one block and writes every byte of it:
//   using Sample;                       the source's sample type
//   static constexpr int blockRows;     source rows per block row
//   static constexpr int blockColumns;  source pixels per block along a row
//   void encode(const Sample* pixels, std::size_t rowStep, std::uint8_t* block) const;
// where `pixels` is the block's top-left sample and `rowStep` the samples from one source row to
// the next. It is built once per frame (it may hold tables) and called from several threads.
// It may also offer a wider kernel for the leading blocks of a row, returning how many it wrote:
//   int encodeLeading(const Sample* pixels, std::size_t rowStep, std::uint8_t* blocks, int blockCount) const;
template <typename BlockEncoder, typename = void>
struct HasLeadingKernel : std::false_type {};
template <typename BlockEncoder>
struct HasLeadingKernel<BlockEncoder, std::void_t<decltype(&BlockEncoder::encodeLeading)>> : std::true_type {};

template <typename BlockEncoder>
void encodeBlockRow(const BlockEncoder& encoder, const cv::Mat& source, int blockRow, std::uint8_t* blocks,
                    int blockCount, std::size_t blockBytes) {
    using Sample = typename BlockEncoder::Sample;
    const Sample* pixels = source.ptr<Sample>(BlockEncoder::blockRows * blockRow);
    const std::size_t rowStep = source.step1();
    const std::size_t blockSamples = static_cast<std::size_t>(BlockEncoder::blockColumns) * source.channels();
    int column = 0;
    if constexpr (HasLeadingKernel<BlockEncoder>::value) {
        column = encoder.encodeLeading(pixels, rowStep, blocks, blockCount);
    }
    for (; column < blockCount; ++column) {
        encoder.encode(pixels + column * blockSamples, rowStep, blocks + column * blockBytes);
    }
}

// The conversion-function contract for full to packed: the packed output of the input's pixel
// size (its constructor refuses sizes that are not whole blocks), no fill, then every block
// written by one `BlockEncoder`, in stripes of block rows over OpenCV's threads.
template <typename SourcePixel, typename Block, typename BlockEncoder>
Tolvane::PackedFrame encodeBlocks(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    Tolvane::PackedFrame output(outputFormat, input.rows(), input.cols());
    const cv::Mat& source = input.image();
    if (!source.empty()) {
        requireElementType(source, cv::traits::Type<SourcePixel>::value, "source");
        requireElementType(output.image(), cv::traits::Type<Block>::value, "destination");
    }
    cv::Mat& blocks = output.image();
    if (blocks.empty() || source.empty()) {
        return output;
    }
    const BlockEncoder encoder;
    forEachBlockRow(blocks.rows, [&encoder, &source, &blocks](int row) {
        encodeBlockRow(encoder, source, row, blocks.ptr(row), blocks.cols, sizeof(Block));
    });
    return output;
}

// A conversion function fixed at compile time by its source layout and block encoder, so that
// nothing is looked up per block.
template <typename Layout, typename Block, typename BlockEncoder>
Tolvane::PackedFrame encodeWith(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    return encodeBlocks<typename Layout::Pixel, Block, BlockEncoder>(input, outputFormat);
}

}  // namespace Framlith
