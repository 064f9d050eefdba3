#pragma once

#include <cstdint>

#include "framlith/frame/FrameFormat.h"
#include "framlith/frame/FrameSize.h"

namespace Framlith::MediaFileLayout {

// The four bytes a media file starts with; the reader also accepts the alternative. Both begin
// with the same three characters, which is all that identifies a file as a media file.
constexpr char magic[4] = {'9', 'q', 'x', ' '};
constexpr char alternativeMagic[4] = {'9', 'q', 'x', 'Z'};
constexpr int magicPrefixBytes = 3;

// Zero words after the picture width and height and after the frame height.
constexpr int reservedWordBytes = 2;
// A file header of version 2 or later carries a word and a block after its twenty bytes.
constexpr int extensionWordBytes = 4;
constexpr int extensionBytes = 16;

// The pixel bytes that follow the headers for a frame of this format and size: whole blocks only,
// any remainder of a row or column dropped.
inline std::uint64_t pixelByteCount(const Tolvane::FrameFormat& format, std::uint64_t rows, std::uint64_t cols) {
    const Tolvane::PixelPacking& packing = format.packing;
    return Tolvane::frameByteCount(rows / packing.blockRows(), cols / packing.blockColumns(),
                                   packing.bytesPerBlock().value());
}

}  // namespace Framlith::MediaFileLayout
