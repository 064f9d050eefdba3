/*
 * Checks frame dimensions against a format's packing and turns pixel counts into block counts.
 * blockColumnsOf and blockRowsOf first require the pixel count to be a whole number of blocks.
 * They also require the OpenCV element to be exactly one block's bytes, then they divide.
 * frameByteCount multiplies rows, columns and element size with overflow checks.
 */
#include "framlith/frame/FrameSize.h"

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

namespace Tolvane {
namespace {

// pixels is shown as given, so a negative int reads as itself.
void checkWholeBlocks(std::int64_t pixels, std::uint32_t blockPixels, const char* dimension) {
    // A zero block size throws here instead of dividing by zero below.
    if (blockPixels == 0 || static_cast<std::uint32_t>(pixels) % blockPixels != 0)
        throw std::runtime_error(std::string("Frame format ") + dimension + " pixel packing of " +
                                 std::to_string(blockPixels) + " pixels is incompatible with supplied image " +
                                 dimension + "s of " + std::to_string(pixels));
}

void checkBlockElement(const FrameFormat& format, int openCvType) {
    const std::uint32_t bytesPerBlock = format.packing.bytesPerBlock().value();
    const auto bytesPerChannel = static_cast<std::uint32_t>(CV_ELEM_SIZE1(openCvType));
    const auto channels = static_cast<std::uint32_t>(CV_MAT_CN(openCvType));
    // Example: BGR_DPX_PACKED has 9 bytes a block, so it needs a matrix such as a 9-channel 8-bit
    // one, with one element per block.
    if (bytesPerBlock != bytesPerChannel * channels)
        throw std::runtime_error("Mismatch in channel count between packing format (" +
                                 std::to_string(bytesPerBlock) + ") and underlying image matrix (" +
                                 std::to_string(bytesPerChannel) + " bytes per channel, " +
                                 std::to_string(channels) + " channels)");
}

int blocksAlong(const FrameFormat& format, int openCvType, int pixels, std::uint32_t blockPixels,
                const char* dimension) {
    checkWholeBlocks(pixels, blockPixels, dimension);
    checkBlockElement(format, openCvType);
    // Example: 1920 columns with a pair block gives 960 block columns.
    return static_cast<int>(static_cast<std::uint32_t>(pixels) / blockPixels);
}

}  // namespace

void checkFrameSize(int rows, int cols) {
    // Zero sizes pass; only negative ones throw.
    if (rows < 0 || cols < 0)
        throw std::runtime_error("Invalid frame size " + std::to_string(rows) + "x" + std::to_string(cols));
}

std::uint64_t frameByteCount(std::uint64_t rows, std::uint64_t cols, std::uint64_t elementSize) {
    std::uint64_t elements = 0;
    std::uint64_t bytes = 0;
    // Each product is checked separately, so an overflow in rows times columns is caught before
    // the element size is applied.
    if (__builtin_mul_overflow(rows, cols, &elements) || __builtin_mul_overflow(elements, elementSize, &bytes))
        throw std::runtime_error("Frame byte count overflows: " + std::to_string(rows) + "x" + std::to_string(cols) +
                                 "x" + std::to_string(elementSize));
    return bytes;
}

void checkColumnPacking(const FrameFormat& format, std::uint32_t cols) {
    // Unlike blockColumnsOf, this checks divisibility only and returns nothing.
    checkWholeBlocks(cols, format.packing.blockColumns(), "column");
}

void checkRowPacking(const FrameFormat& format, std::uint32_t rows) {
    checkWholeBlocks(rows, format.packing.blockRows(), "row");
}

int blockColumnsOf(const FrameFormat& format, int cols, int openCvType) {
    return blocksAlong(format, openCvType, cols, format.packing.blockColumns(), "column");
}

int blockRowsOf(const FrameFormat& format, int rows, int openCvType) {
    return blocksAlong(format, openCvType, rows, format.packing.blockRows(), "row");
}

}  // namespace Tolvane
