#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// Two pixels, (r, 2c) and (r, 2c+1), as six 12-bit samples s0..s5 = pixel 0 (c0, c1, c2), pixel 1
// (c0, c1, c2), in 9 bytes: three groups of 3 bytes, each holding two neighbouring samples in the
// bit order of SampleOrder. Every sample is masked to 12 bits when written.
template <typename SampleOrder>
struct TwelveBitPairBlock {
    static constexpr std::size_t byteCount = 9;

    std::uint32_t s[6];

    static TwelveBitPairBlock read(const std::uint8_t* bytes) {
        TwelveBitPairBlock block{};
        for (int group = 0; group < 3; ++group)
            SampleOrder::read(bytes + 3 * group, block.s[2 * group], block.s[2 * group + 1]);
        return block;
    }

    void write(std::uint8_t* bytes) const {
        for (int group = 0; group < 3; ++group)
            SampleOrder::write(s[2 * group] & 0xFFFu, s[2 * group + 1] & 0xFFFu, bytes + 3 * group);
    }
};

}  // namespace Framlith
