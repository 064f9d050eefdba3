#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// "RGB-SMPTE-2110" / "BGR-SMPTE-2110": two pixels, (r, 2c) and (r, 2c+1), as six 12-bit samples
// s0..s5 = pixel 0 (c0, c1, c2), pixel 1 (c0, c1, c2). Read as one 72-bit big-endian number the
// 9 bytes hold sk in bits 71-12k..60-12k: most significant bits first.
struct Smpte2110Block {
    static constexpr std::size_t byteCount = 9;

    std::uint32_t s[6];

    static Smpte2110Block read(const std::uint8_t* bytes) {
        Smpte2110Block block{};
        for (int pair = 0; pair < 3; ++pair) {
            const std::uint8_t* b = bytes + 3 * pair;
            block.s[2 * pair] = std::uint32_t{b[0]} << 4 | std::uint32_t{b[1]} >> 4;
            block.s[2 * pair + 1] = (std::uint32_t{b[1]} & 0x0Fu) << 8 | std::uint32_t{b[2]};
        }
        return block;
    }

    // Each sample is masked to 12 bits.
    void write(std::uint8_t* bytes) const {
        for (int pair = 0; pair < 3; ++pair) {
            const std::uint32_t even = s[2 * pair] & 0xFFFu;
            const std::uint32_t odd = s[2 * pair + 1] & 0xFFFu;
            std::uint8_t* b = bytes + 3 * pair;
            b[0] = static_cast<std::uint8_t>(even >> 4);
            b[1] = static_cast<std::uint8_t>((even & 0x0Fu) << 4 | odd >> 8);
            b[2] = static_cast<std::uint8_t>(odd);
        }
    }
};

}  // namespace Framlith
