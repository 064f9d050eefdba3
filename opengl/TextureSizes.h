#pragma once

#include <cstdint>

#include "MediaPipeline/FrameFormat.h"

// How a frame's pixel size becomes a texture size, and how a texture row read back into host
// memory is seen as a matrix again.
namespace Tolvane {

// value rounded up to a multiple (unsigned 32-bit arithmetic).
std::uint32_t roundUp(std::uint32_t value, std::uint32_t multiple);

// Frame format column/row pixel packing checks; throw when the size is not whole blocks.
void checkColumnPacking(const FrameFormat& format, std::uint32_t cols);
void checkRowPacking(const FrameFormat& format, std::uint32_t rows);

// Texels per texture row of a full frame: its row's values, four to a texel.
std::uint32_t fullTextureColumns(const FrameFormat& format, std::uint32_t cols);
// Texels per texture row of a packed frame: its row of blocks' bytes, four to a texel.
std::uint32_t packedTextureColumns(const FrameFormat& format, std::uint32_t cols);
// Texture rows of a frame: one per row of blocks.
std::uint32_t textureRowsFor(const FrameFormat& format, std::uint32_t rows);

// Matrix rows/columns (elements of the given OpenCV type) of a frame of rows x cols pixels.
int matRowsFor(const FrameFormat& format, int openCvType, int rows);
int matColumnsFor(const FrameFormat& format, int openCvType, int cols);

}  // namespace Tolvane
