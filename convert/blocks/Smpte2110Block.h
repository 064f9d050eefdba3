#pragma once

#include "convert/blocks/TwelveBitPairBlock.h"

namespace Framlith {

// "RGB-SMPTE-2110" / "BGR-SMPTE-2110": read as one 72-bit big-endian number the 9 bytes hold sk
// in bits 71-12k..60-12k, most significant bits first.
struct MostSignificantFirst {
    static void read(const std::uint8_t* b, std::uint32_t& even, std::uint32_t& odd) {
        even = std::uint32_t{b[0]} << 4 | std::uint32_t{b[1]} >> 4;
        odd = (std::uint32_t{b[1]} & 0x0Fu) << 8 | std::uint32_t{b[2]};
    }
    static void write(std::uint32_t even, std::uint32_t odd, std::uint8_t* b) {
        b[0] = static_cast<std::uint8_t>(even >> 4);
        b[1] = static_cast<std::uint8_t>((even & 0x0Fu) << 4 | odd >> 8);
        b[2] = static_cast<std::uint8_t>(odd);
    }
};

using Smpte2110Block = TwelveBitPairBlock<MostSignificantFirst>;

}  // namespace Framlith
