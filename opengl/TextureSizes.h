#pragma once

#include <cstdint>

#include "framlith/frame/FrameFormat.h"

// How a frame's pixel size becomes a texture size. The checks that a size is whole packing blocks,
// and the matrix sizes of a frame's blocks, are in frame/FrameSize.h.
namespace Tolvane {

struct OpenGlType;

// value rounded up to a multiple (unsigned 32-bit arithmetic).
std::uint32_t roundUp(std::uint32_t value, std::uint32_t multiple);

// Texels per texture row of a full frame: its row's values, four to a texel.
std::uint32_t fullTextureColumns(const FrameFormat& format, std::uint32_t cols);
// Texels per texture row of a packed frame: its row of blocks' bytes, four to a texel.
std::uint32_t packedTextureColumns(const FrameFormat& format, std::uint32_t cols);
// Texture rows of a frame: one per row of blocks.
std::uint32_t textureRowsFor(const FrameFormat& format, std::uint32_t rows);

// Bytes of a texture row of `texels` texels as OpenGL transfers it: each internal channel of a texel
// as one value of the transfer type.
std::uint64_t textureRowBytes(const OpenGlType& type, std::uint32_t texels);

}  // namespace Tolvane
