#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/convert/blocks/BlockBytes.h"

namespace Framlith {

// "9QX-4224-HYBRID": two pixels of one row, (r, 2c) left and (r, 2c+1) right, as two 32-bit
// little-endian words. Word 0 (bytes 0-3) = Cr << 22 | Y1 << 10 | A1 carries the right pixel;
// word 1 (bytes 4-7) = A0 << 22 | Y0 << 10 | Cb the left one. Luma is 12-bit, Cb, Cr and alpha
// 10-bit; bit 31 of a word is the top bit of Cr or A0.
struct YCbCrA4224U12Block {
    static constexpr std::size_t byteCount = 8;

    std::uint32_t cb;
    std::uint32_t cr;
    std::uint32_t y0;
    std::uint32_t y1;
    std::uint32_t a0;
    std::uint32_t a1;

    static YCbCrA4224U12Block read(const std::uint8_t* bytes) {
        const std::uint32_t right = loadLittleEndian32(bytes);
        const std::uint32_t left = loadLittleEndian32(bytes + 4);
        return {left & 0x3FFu, right >> 22 & 0x3FFu, left >> 10 & 0xFFFu,
                right >> 10 & 0xFFFu, left >> 22 & 0x3FFu, right & 0x3FFu};
    }

    // Each field is masked to its width.
    void write(std::uint8_t* bytes) const {
        storeLittleEndian32((cr & 0x3FFu) << 22 | (y1 & 0xFFFu) << 10 | (a1 & 0x3FFu), bytes);
        storeLittleEndian32((a0 & 0x3FFu) << 22 | (y0 & 0xFFFu) << 10 | (cb & 0x3FFu), bytes + 4);
    }
};

}  // namespace Framlith
