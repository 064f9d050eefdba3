#include "opengl/TextureSizes.h"

#include <stdexcept>
#include <string>

#include <opencv2/core.hpp>

#include "opengl/OpenGlType.h"

namespace Tolvane {
namespace {

void checkPacking(std::uint32_t pixels, std::uint32_t blockPixels, const char* dimension) {
    if (blockPixels == 0 || pixels % blockPixels != 0)
        throw std::runtime_error(std::string("Frame format ") + dimension + " pixel packing of " +
                                 std::to_string(blockPixels) + " pixels is incompatible with supplied image " +
                                 dimension + "s of " + std::to_string(pixels));
}

void checkChannels(const FrameFormat& format, int openCvType) {
    const auto bytesPerChannel = static_cast<std::uint32_t>(CV_ELEM_SIZE1(openCvType));
    const auto channels = static_cast<std::uint32_t>(CV_MAT_CN(openCvType));
    const auto bytesPerBlock = format.packing.bytesPerBlock().value();
    if (bytesPerBlock != bytesPerChannel * channels)
        throw std::runtime_error("Mismatch in channel count between packing format (" +
                                 std::to_string(bytesPerBlock) + ") and underlying image matrix (" +
                                 std::to_string(bytesPerChannel) + " bytes per channel, " +
                                 std::to_string(channels) + " channels)");
}

// Blocks along one dimension, after its packing check and the channel check.
int blocksAlong(const FrameFormat& format, int openCvType, int pixels, std::uint32_t blockPixels,
                const char* dimension) {
    checkPacking(static_cast<std::uint32_t>(pixels), blockPixels, dimension);
    checkChannels(format, openCvType);
    return static_cast<int>(roundUp(static_cast<std::uint32_t>(pixels), blockPixels) / blockPixels);
}

}  // namespace

std::uint32_t roundUp(std::uint32_t value, std::uint32_t multiple) {
    if (multiple == 0)
        return value;
    return value + (multiple - value % multiple) % multiple;
}

void checkColumnPacking(const FrameFormat& format, std::uint32_t cols) {
    checkPacking(cols, format.packing.blockColumns(), "column");
}

void checkRowPacking(const FrameFormat& format, std::uint32_t rows) {
    checkPacking(rows, format.packing.blockRows(), "row");
}

std::uint32_t fullTextureColumns(const FrameFormat& format, std::uint32_t cols) {
    const auto channels = openGlTypeFor(format, fullTextureOpenGlTypes()).internalChannels();
    const auto values = format.packing.valuesPerBlock().value() * cols;
    return roundUp(values, channels) / channels;
}

std::uint32_t packedTextureColumns(const FrameFormat& format, std::uint32_t cols) {
    const auto channels = openGlTypeFor(format, packedTextureOpenGlTypes()).internalChannels();
    checkColumnPacking(format, cols);
    const auto blockColumns = format.packing.blockColumns();
    const auto bytes = format.packing.bytesPerBlock().value() * roundUp(cols, blockColumns) / blockColumns;
    return roundUp(bytes, channels) / channels;
}

std::uint32_t textureRowsFor(const FrameFormat& format, std::uint32_t rows) {
    checkRowPacking(format, rows);
    const auto blockRows = format.packing.blockRows();
    return roundUp(rows, blockRows) / blockRows;
}

int matRowsFor(const FrameFormat& format, int openCvType, int rows) {
    return blocksAlong(format, openCvType, rows, format.packing.blockRows(), "row");
}

int matColumnsFor(const FrameFormat& format, int openCvType, int cols) {
    return blocksAlong(format, openCvType, cols, format.packing.blockColumns(), "column");
}

}  // namespace Tolvane
