#include "framlith/convert/encode/Dxt1Sse2.h"

#ifdef FRAMLITH_SSE2_KERNELS

#include <algorithm>
#include <cstring>

#include "framlith/convert/encode/DxtBlockPixels.h"
#include "framlith/convert/encode/DxtSse2.h"

namespace Framlith {

namespace {

using namespace dxtsse2;

// Bytes 0-2 of each pixel as min and max over the block (findChannelBounds<3>), byte 3 zero.
void rgbBounds(const __m128i (&rows)[4], std::uint32_t& min, std::uint32_t& max) {
    __m128i lo = _mm_min_epu8(_mm_min_epu8(rows[0], rows[1]), _mm_min_epu8(rows[2], rows[3]));
    __m128i hi = _mm_max_epu8(_mm_max_epu8(rows[0], rows[1]), _mm_max_epu8(rows[2], rows[3]));
    lo = _mm_min_epu8(lo, _mm_srli_si128(lo, 8));
    hi = _mm_max_epu8(hi, _mm_srli_si128(hi, 8));
    lo = _mm_min_epu8(lo, _mm_srli_si128(lo, 4));
    hi = _mm_max_epu8(hi, _mm_srli_si128(hi, 4));
    min = static_cast<std::uint32_t>(_mm_cvtsi128_si32(lo));
    max = static_cast<std::uint32_t>(_mm_cvtsi128_si32(hi));
}

int channelOf(std::uint32_t pixel, int c) { return static_cast<int>(pixel >> (8 * c) & 0xFF); }

// The palette entry (2 x a + b) / 3 of every channel.
std::uint32_t thirdOfTheWay(std::uint32_t a, std::uint32_t b) {
    std::uint32_t entry = 0;
    for (int c = 0; c < 3; ++c) {
        entry |= static_cast<std::uint32_t>((2 * channelOf(a, c) + channelOf(b, c)) / 3) << (8 * c);
    }
    return entry;
}

// The summed |difference| over R, G and B of each pixel (alpha cleared on both sides), one
// 32-bit lane per pixel.
__m128i rgbDistance(__m128i pixels, __m128i entry) {
    const __m128i d = absoluteDifference(pixels, entry);
    const __m128i pairs = _mm_add_epi16(_mm_and_si128(d, _mm_set1_epi16(0xFF)), _mm_srli_epi16(d, 8));
    return _mm_madd_epi16(pairs, _mm_set1_epi16(1));
}

// colourIndices<3> for the eight pixels of two rows.
void paletteChoice(__m128i first, __m128i second, const __m128i (&entries)[4], __m128i& highBit, __m128i& lowBit) {
    __m128i d[4];
    for (int k = 0; k < 4; ++k) {
        d[k] = _mm_packs_epi32(rgbDistance(first, entries[k]), rgbDistance(second, entries[k]));
    }
    paletteIndexBits(d[0], d[1], d[2], d[3], highBit, lowBit);
}

}  // namespace

void compressDxt1Sse2(const std::uint8_t* topLeft, std::size_t rowBytes, std::uint8_t* block) {
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    __m128i rows[4];
    for (int row = 0; row < 4; ++row) {
        rows[row] = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(topLeft + row * rowBytes)), rgb);
    }
    std::uint32_t lo;
    std::uint32_t hi;
    rgbBounds(rows, lo, hi);
    int min[3];
    int max[3];
    for (int c = 0; c < 3; ++c) {
        const int inset = (channelOf(hi, c) - channelOf(lo, c)) >> 4;
        min[c] = std::min(channelOf(lo, c) + inset, 255);
        max[c] = std::max(channelOf(hi, c) - inset, 0);
    }
    std::uint64_t bytes = rgb565Of(max[0], max[1], max[2]) | std::uint64_t{rgb565Of(min[0], min[1], min[2])} << 16;
    // One colour: every distance ties and every index is 0, as in compressDxt1Block.
    if (min[0] != max[0] || min[1] != max[1] || min[2] != max[2]) {
        const auto entry = [](const int (&v)[3]) {
            return static_cast<std::uint32_t>(widen5(v[0]) | widen6(v[1]) << 8 | widen5(v[2]) << 16);
        };
        const std::uint32_t p0 = entry(max);
        const std::uint32_t p1 = entry(min);
        const __m128i entries[4] = {splatDword(p0), splatDword(p1), splatDword(thirdOfTheWay(p0, p1)),
                                    splatDword(thirdOfTheWay(p1, p0))};
        __m128i high[2];
        __m128i low[2];
        paletteChoice(rows[0], rows[1], entries, high[0], low[0]);
        paletteChoice(rows[2], rows[3], entries, high[1], low[1]);
        bytes |= packIndices<2>(paletteIndexBytes(high, low)) << 32;
    }
    // x86 is little-endian: the fields land in the block's byte order.
    std::memcpy(block, &bytes, 8);
}

}  // namespace Framlith

#endif
