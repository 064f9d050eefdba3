#pragma once

#include "convert/blocks/TwelveBitPairBlock.h"

namespace Framlith {

// "RGB-DPX-PACKED" / "BGR-DPX-PACKED": read as one 72-bit little-endian number the 9 bytes hold sk
// in bits 12k..12k+11, least significant bits first.
struct LeastSignificantFirst {
    static void read(const std::uint8_t* b, std::uint32_t& even, std::uint32_t& odd) {
        even = std::uint32_t{b[0]} | (std::uint32_t{b[1]} & 0x0Fu) << 8;
        odd = std::uint32_t{b[1]} >> 4 | std::uint32_t{b[2]} << 4;
    }
    static void write(std::uint32_t even, std::uint32_t odd, std::uint8_t* b) {
        b[0] = static_cast<std::uint8_t>(even);
        b[1] = static_cast<std::uint8_t>(even >> 8 | (odd & 0x0Fu) << 4);
        b[2] = static_cast<std::uint8_t>(odd >> 4);
    }
};

using DpxPackedBlock = TwelveBitPairBlock<LeastSignificantFirst>;

}  // namespace Framlith
