#pragma once

#include "framlith/convert/blocks/BlockBytes.h"
#include "framlith/convert/blocks/TwelveBitPairBlock.h"

namespace Framlith {

// "RGB-DPX-PACKED" / "BGR-DPX-PACKED": read as one 72-bit little-endian number the 9 bytes hold sk
// in bits 12k..12k+11, least significant bits first: bits 0-63 in one 64-bit word, then byte 8.
struct LeastSignificantFirst {
    static constexpr bool bigEndianWords = false;
    static constexpr bool inTopBits(int k) { return k % 2 == 1; }

    static void read(const std::uint8_t* b, std::uint32_t (&s)[6]) {
        const std::uint64_t low = loadLittleEndian64(b);
        for (int k = 0; k < 5; ++k) {
            s[k] = static_cast<std::uint32_t>(low >> (12 * k)) & 0xFFFu;
        }
        s[5] = static_cast<std::uint32_t>(low >> 60) | std::uint32_t{b[8]} << 4;
    }
    // Samples already within 12 bits.
    static void write(const std::uint32_t (&s)[6], std::uint8_t* b) {
        const std::uint64_t low = std::uint64_t{s[0]} | std::uint64_t{s[1]} << 12 | std::uint64_t{s[2]} << 24 |
                                  std::uint64_t{s[3]} << 36 | std::uint64_t{s[4]} << 48 | std::uint64_t{s[5]} << 60;
        storeLittleEndian64(low, b);
        b[8] = static_cast<std::uint8_t>(s[5] >> 4);
    }
};

using DpxPackedBlock = TwelveBitPairBlock<LeastSignificantFirst>;

}  // namespace Framlith
