#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/convert/blocks/BlockBytes.h"

namespace Framlith {

// "RGB-DPX-FILLED" / "BGR-DPX-FILLED": one pixel of three 10-bit samples in one 32-bit
// little-endian word: c0 in bits 31-22, c1 in 21-12, c2 in 11-2; bits 1-0 are written as 0 and
// ignored when read. c0, c1, c2 are R, G, B for the RGB- packing and B, G, R for the BGR- one.
struct DpxFilledBlock {
    static constexpr std::size_t byteCount = 4;
    static constexpr int pixelCount = 1;
    static constexpr int sampleBits = 10;

    std::uint32_t c0;
    std::uint32_t c1;
    std::uint32_t c2;

    static DpxFilledBlock read(const std::uint8_t* bytes) {
        const std::uint32_t word = loadLittleEndian32(bytes);
        return {word >> 22 & 0x3FFu, word >> 12 & 0x3FFu, word >> 2 & 0x3FFu};
    }

    // Each sample is masked to 10 bits.
    void write(std::uint8_t* bytes) const {
        storeLittleEndian32((c0 & 0x3FFu) << 22 | (c1 & 0x3FFu) << 12 | (c2 & 0x3FFu) << 2, bytes);
    }
};

}  // namespace Framlith
