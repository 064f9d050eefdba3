/*
 * Converts pixel sizes into texel sizes, rounding each count up to whole blocks and then to whole
 * texels.
 */
#include "framlith/opengl/TextureSizes.h"

#include "framlith/frame/FrameSize.h"
#include "framlith/opengl/OpenGlType.h"

namespace Tolvane {

std::uint32_t roundUp(std::uint32_t value, std::uint32_t multiple) {
    if (multiple == 0)
        return value;
    // roundUp(10, 4) = 10 + (4 - 2) % 4 = 12, while an exact multiple gains (4 - 0) % 4 = 0. A
    // multiple of zero returns the value unchanged.
    return value + (multiple - value % multiple) % multiple;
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
    // With 5 bytes per block, 2-column blocks and 7 columns: 5 × 8 / 2 = 20 bytes, which is 5
    // texels at 4 channels.
    const auto bytes = format.packing.bytesPerBlock().value() * roundUp(cols, blockColumns) / blockColumns;
    return roundUp(bytes, channels) / channels;
}

std::uint32_t textureRowsFor(const FrameFormat& format, std::uint32_t rows) {
    checkRowPacking(format, rows);
    const auto blockRows = format.packing.blockRows();
    return roundUp(rows, blockRows) / blockRows;
}

// Widening to 64 bits before multiplying keeps wide rows from wrapping at 32 bits.
std::uint64_t textureRowBytes(const OpenGlType& type, std::uint32_t texels) {
    return std::uint64_t{texels} * type.internalChannels() * type.dataTypeSize();
}

}  // namespace Tolvane
