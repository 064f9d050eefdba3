#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// Two pixels, (r, 2c) and (r, 2c+1), as six 12-bit samples s0..s5 = pixel 0 (c0, c1, c2), pixel 1
// (c0, c1, c2), in 9 bytes in the bit order of SampleOrder (whole-block read and write of samples
// within 12 bits). Every sample is masked to 12 bits when written.
template <typename SampleOrder>
struct TwelveBitPairBlock {
    using Order = SampleOrder;
    static constexpr std::size_t byteCount = 9;
    static constexpr int pixelCount = 2;
    static constexpr int sampleBits = 12;

    // Sample k lies within the 16-bit word of bytes wordByte(k) and wordByte(k) + 1, in its top or
    // low 12 bits as SampleOrder::inTopBits(k) says (the word read as SampleOrder::bigEndianWords).
    static constexpr int wordByte(int k) { return 3 * (k / 2) + k % 2; }

    std::uint32_t s[6];

    static TwelveBitPairBlock read(const std::uint8_t* bytes) {
        TwelveBitPairBlock block{};
        SampleOrder::read(bytes, block.s);
        return block;
    }

    void write(std::uint8_t* bytes) const {
        std::uint32_t masked[6];
        for (int k = 0; k < 6; ++k) {
            masked[k] = s[k] & 0xFFFu;
        }
        SampleOrder::write(masked, bytes);
    }
};

}  // namespace Framlith
