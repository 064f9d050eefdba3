#pragma once

#include "framlith/convert/blocks/BlockBytes.h"
#include "framlith/convert/blocks/TwelveBitPairBlock.h"

namespace Framlith {

// "RGB-SMPTE-2110" / "BGR-SMPTE-2110": read as one 72-bit big-endian number the 9 bytes hold sk
// in bits 71-12k..60-12k, most significant bits first: the high 64 bits in bytes 0-7, then byte 8.
struct MostSignificantFirst {
    static constexpr bool bigEndianWords = true;
    static constexpr bool inTopBits(int k) { return k % 2 == 0; }

    static void read(const std::uint8_t* b, std::uint32_t (&s)[6]) {
        const std::uint64_t high = loadBigEndian64(b);
        for (int k = 0; k < 5; ++k) {
            s[k] = static_cast<std::uint32_t>(high >> (52 - 12 * k)) & 0xFFFu;
        }
        s[5] = (static_cast<std::uint32_t>(high) & 0x0Fu) << 8 | std::uint32_t{b[8]};
    }
    // Samples already within 12 bits.
    static void write(const std::uint32_t (&s)[6], std::uint8_t* b) {
        const std::uint64_t high = std::uint64_t{s[0]} << 52 | std::uint64_t{s[1]} << 40 | std::uint64_t{s[2]} << 28 |
                                   std::uint64_t{s[3]} << 16 | std::uint64_t{s[4]} << 4 | std::uint64_t{s[5]} >> 8;
        storeBigEndian64(high, b);
        b[8] = static_cast<std::uint8_t>(s[5]);
    }
};

using Smpte2110Block = TwelveBitPairBlock<MostSignificantFirst>;

}  // namespace Framlith
