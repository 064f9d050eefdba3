#pragma once

// Vector steps shared by the x86 DXT compressors. Only their SSE2 translation units include this.

#include <cstdint>

#include "framlith/frame/CpuFeatures.h"

#ifdef FRAMLITH_SSE2_KERNELS

namespace Framlith {
namespace dxtsse2 {

inline __m128i splatByte(int value) {
    return _mm_set1_epi64x(static_cast<long long>(static_cast<std::uint64_t>(value & 0xFF) * 0x0101010101010101ull));
}

inline __m128i splatWord(int value) {
    return _mm_set1_epi64x(static_cast<long long>(static_cast<std::uint64_t>(value & 0xFFFF) * 0x0001000100010001ull));
}

inline __m128i splatDword(std::uint32_t value) {
    return _mm_set1_epi64x(static_cast<long long>(std::uint64_t{value} * 0x0000000100000001ull));
}

// |a - b| of every byte.
inline __m128i absoluteDifference(__m128i a, __m128i b) {
    return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

// colourIndices' choice among the palette from the four distances of each lane (16-bit lanes):
// the two index bits as 0 or all-ones lanes, strict comparisons as in the scalar search.
inline void paletteIndexBits(__m128i d0, __m128i d1, __m128i d2, __m128i d3, __m128i& highBit, __m128i& lowBit) {
    const __m128i b0 = _mm_cmpgt_epi16(d0, d3);
    const __m128i b1 = _mm_cmpgt_epi16(d1, d2);
    const __m128i b2 = _mm_cmpgt_epi16(d0, d2);
    const __m128i b3 = _mm_cmpgt_epi16(d1, d3);
    const __m128i b4 = _mm_cmpgt_epi16(d2, d3);
    highBit = _mm_or_si128(_mm_and_si128(b1, b2), _mm_and_si128(b0, b3));
    lowBit = _mm_and_si128(b0, b4);
}

// Two vectors of index bits (pixels 0-7 and 8-15, 16-bit lanes) to sixteen index bytes.
inline __m128i paletteIndexBytes(const __m128i (&highBit)[2], const __m128i (&lowBit)[2]) {
    return _mm_or_si128(_mm_and_si128(_mm_packs_epi16(highBit[0], highBit[1]), _mm_set1_epi8(2)),
                        _mm_and_si128(_mm_packs_epi16(lowBit[0], lowBit[1]), _mm_set1_epi8(1)));
}

// Index bytes of 2 or 3 bits to one little-endian field, pixel i (byte i) at bits Bits x i.
template <int Bits>
std::uint64_t packIndices(__m128i index) {
    // 16-bit lanes: low byte | high byte << Bits (the high byte arrives shifted by 8 - Bits).
    const __m128i pairs = _mm_or_si128(_mm_and_si128(index, _mm_set1_epi16(0xFF)), _mm_srli_epi16(index, 8 - Bits));
    const __m128i quads = _mm_madd_epi16(pairs, _mm_set1_epi32(1 | (1 << (2 * Bits + 16))));
    const __m128i octs = _mm_or_si128(_mm_and_si128(quads, _mm_set_epi32(0, -1, 0, -1)),
                                      _mm_srli_epi64(quads, 32 - 4 * Bits));
    const auto low = static_cast<std::uint64_t>(_mm_cvtsi128_si64(octs));
    const auto high = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(octs, octs)));
    return low | high << (8 * Bits);
}

}  // namespace dxtsse2
}  // namespace Framlith

#endif
