#include "framlith/convert/encode/YCoCgDxt5Sse2.h"

#ifdef FRAMLITH_SSE2_KERNELS

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framlith/convert/encode/DxtBlockPixels.h"
#include "framlith/convert/encode/DxtSse2.h"

namespace Framlith {

namespace {

using namespace dxtsse2;

// One byte per pixel, pixel i in byte i.
struct CoCgYPlanes {
    __m128i co;
    __m128i cg;
    __m128i y;
};

// Scalar bounds and endpoints of one block; min and max in the scalar compressor's sense.
struct CoCgYRange {
    int minCo, maxCo, minCg, maxCg, minY, maxY;
};

// The CoCgAY transform of rgbToCoCgAY with its floor shifts folded into non-negative sums:
// Co = (r - b + 257) >> 1, Cg = (2g - r - b + 514) >> 2, Y = (2g + r + b + 2) >> 2; the byte pack
// saturates Co and Cg at 255 as the scalar transform does.
template <int RedByte>
CoCgYPlanes toCoCgYPlanes(const std::uint8_t* topLeft, std::size_t rowBytes) {
    const __m128i redBlueMask = _mm_set1_epi32(0x00FF00FF);
    // madd weights of the (byte 0, byte 2) pair of each pixel.
    const __m128i redMinusBlue = _mm_set1_epi32(RedByte == 0 ? static_cast<int>(0xFFFF0001u) : 0x0001FFFF);
    const __m128i bothOnes = _mm_set1_epi32(0x00010001);
    const __m128i twiceFirst = _mm_set1_epi32(2);
    __m128i difference[4];
    __m128i sum[4];
    __m128i green2[4];
    for (int row = 0; row < 4; ++row) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(topLeft + row * rowBytes));
        const __m128i redBlue = _mm_and_si128(v, redBlueMask);
        difference[row] = _mm_madd_epi16(redBlue, redMinusBlue);
        sum[row] = _mm_madd_epi16(redBlue, bothOnes);
        green2[row] = _mm_madd_epi16(_mm_srli_epi16(v, 8), twiceFirst);
    }
    __m128i co[2];
    __m128i cg[2];
    __m128i y[2];
    for (int half = 0; half < 2; ++half) {
        const __m128i d = _mm_packs_epi32(difference[2 * half], difference[2 * half + 1]);
        const __m128i s = _mm_packs_epi32(sum[2 * half], sum[2 * half + 1]);
        const __m128i g2 = _mm_packs_epi32(green2[2 * half], green2[2 * half + 1]);
        co[half] = _mm_srli_epi16(_mm_add_epi16(d, _mm_set1_epi16(257)), 1);
        cg[half] = _mm_srli_epi16(_mm_add_epi16(_mm_sub_epi16(g2, s), _mm_set1_epi16(514)), 2);
        y[half] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(g2, s), _mm_set1_epi16(2)), 2);
    }
    return {_mm_packus_epi16(co[0], co[1]), _mm_packus_epi16(cg[0], cg[1]), _mm_packus_epi16(y[0], y[1])};
}

// Reduces eight 16-bit pairs to one, byte by byte, into the low 16 bits.
template <typename Op>
int reducePairs(__m128i v, Op op) {
    v = op(v, _mm_srli_si128(v, 8));
    v = op(v, _mm_srli_si128(v, 4));
    v = op(v, _mm_srli_si128(v, 2));
    return _mm_cvtsi128_si32(v) & 0xFFFF;
}

CoCgYRange bounds(const CoCgYPlanes& planes) {
    const __m128i low = _mm_unpacklo_epi8(planes.co, planes.cg);
    const __m128i high = _mm_unpackhi_epi8(planes.co, planes.cg);
    // Luma beside its complement: one min reduction gives its min and 255 - its max.
    const __m128i notY = _mm_xor_si128(planes.y, _mm_set1_epi8(-1));
    const __m128i lumaPairs = _mm_min_epu8(_mm_unpacklo_epi8(planes.y, notY), _mm_unpackhi_epi8(planes.y, notY));
    const auto min = [](__m128i a, __m128i b) { return _mm_min_epu8(a, b); };
    const auto max = [](__m128i a, __m128i b) { return _mm_max_epu8(a, b); };
    const int lo = reducePairs(_mm_min_epu8(low, high), min);
    const int hi = reducePairs(_mm_max_epu8(low, high), max);
    const int luma = reducePairs(lumaPairs, min);
    return {lo & 0xFF, hi & 0xFF, lo >> 8, hi >> 8, luma & 0xFF, 255 - (luma >> 8)};
}

// Co and Cg of the pixels stretched as applyCoCgScale does: by 2^shift around 128, which modulo
// 256 is a left shift with the top bit flipped when shift > 0.
__m128i stretch(__m128i v, int shift) {
    // The mask drops the bits shifted in from the byte below.
    const __m128i shifted = _mm_and_si128(_mm_sll_epi16(v, _mm_cvtsi32_si128(shift)), splatByte(0xFF << shift));
    return _mm_xor_si128(shifted, splatByte(shift > 0 ? 0x80 : 0));
}

int stretchScalar(int v, int shift) { return ((v - 128) * (1 << shift) + 128) & 0xFF; }

void insetChannel(int& lo, int& hi, int rangeBias, int shift) {
    const int d = (hi - lo) - rangeBias;
    const int newLo = std::max(shiftRightFloor((lo << shift) + d, shift), 0);
    hi = std::min(shiftRightFloor((hi << shift) - d, shift), 255);
    lo = newLo;
}

// Scale, inset and quantisation of the endpoints and the pixels' chroma, in the scalar
// compressor's order; returns the scale code of byte 2.
int prepareChroma(CoCgYPlanes& planes, CoCgYRange& r) {
    const int m = std::max({std::abs(r.minCo - 128), std::abs(r.minCg - 128), std::abs(r.maxCo - 128),
                            std::abs(r.maxCg - 128)});
    const int shift = m < 32 ? 2 : (m < 64 ? 1 : 0);
    r.minCo = stretchScalar(r.minCo, shift);
    r.maxCo = stretchScalar(r.maxCo, shift);
    r.minCg = stretchScalar(r.minCg, shift);
    r.maxCg = stretchScalar(r.maxCg, shift);
    planes.co = stretch(planes.co, shift);
    planes.cg = stretch(planes.cg, shift);
    insetChannel(r.minCo, r.maxCo, 7, 4);
    insetChannel(r.minCg, r.maxCg, 7, 4);
    insetChannel(r.minY, r.maxY, 15, 5);
    r.minCo = widen5(r.minCo);
    r.maxCo = widen5(r.maxCo);
    r.minCg = widen6(r.minCg);
    r.maxCg = widen6(r.maxCg);
    return ((1 << shift) - 1) * 8;
}

// v >= threshold, byte by byte, as all-ones bytes.
__m128i atLeast(__m128i v, __m128i threshold) { return _mm_cmpeq_epi8(_mm_max_epu8(v, threshold), v); }

// selectCoCgDiagonal: swaps the endpoints' Cg when more than 8 pixels lie on the other diagonal.
void selectDiagonal(const CoCgYPlanes& planes, CoCgYRange& r) {
    const int midCo = (r.minCo + 1 + r.maxCo) >> 1;
    const int midCg = (r.minCg + 1 + r.maxCg) >> 1;
    const __m128i other = _mm_xor_si128(atLeast(planes.cg, splatByte(midCg)), atLeast(planes.co, splatByte(midCo)));
    const __m128i counts = _mm_sad_epu8(_mm_and_si128(other, _mm_set1_epi8(1)), _mm_setzero_si128());
    if (_mm_cvtsi128_si32(counts) + _mm_extract_epi16(counts, 4) > 8) {
        std::swap(r.minCg, r.maxCg);
    }
}

// writeAlphaIndices: the count of thresholds at or above each luma, mapped to the ramp's order.
std::uint64_t alphaIndices(__m128i y, int lo, int hi) {
    const int mid = (hi - lo) / 14;
    __m128i count = _mm_setzero_si128();
    for (int k = 1; k <= 7; ++k) {
        const int threshold = (k == 1 ? lo : ((8 - k) * lo + (k - 1) * hi) / 7) + mid;
        // Thresholds lie within lo..hi, so within a byte.
        const __m128i t = splatByte(threshold);
        count = _mm_sub_epi8(count, _mm_cmpeq_epi8(_mm_min_epu8(y, t), y));
    }
    const __m128i index = _mm_and_si128(_mm_add_epi8(count, _mm_set1_epi8(1)), _mm_set1_epi8(7));
    const __m128i belowTwo = _mm_cmpeq_epi8(_mm_min_epu8(index, _mm_set1_epi8(1)), index);
    return packIndices<3>(_mm_xor_si128(index, _mm_and_si128(belowTwo, _mm_set1_epi8(1))));
}

// |p - x| of every byte, summed over each (Co, Cg) pair into its 16-bit lane.
__m128i pairDistance(__m128i pairs, __m128i entry) {
    const __m128i d = absoluteDifference(pairs, entry);
    return _mm_add_epi16(_mm_and_si128(d, _mm_set1_epi16(0xFF)), _mm_srli_epi16(d, 8));
}

// colourIndices<2> for eight pixels as (Co, Cg) pairs.
void paletteChoice(__m128i pairs, const __m128i (&entries)[4], __m128i& highBit, __m128i& lowBit) {
    paletteIndexBits(pairDistance(pairs, entries[0]), pairDistance(pairs, entries[1]), pairDistance(pairs, entries[2]),
                     pairDistance(pairs, entries[3]), highBit, lowBit);
}

std::uint32_t colourIndices(const CoCgYPlanes& planes, const CoCgYRange& r) {
    const int p0Co = widen5(r.maxCo);
    const int p1Co = widen5(r.minCo);
    const int p0Cg = widen6(r.maxCg);
    const int p1Cg = widen6(r.minCg);
    const __m128i entries[4] = {splatWord(p0Co | p0Cg << 8), splatWord(p1Co | p1Cg << 8),
                                splatWord((2 * p0Co + p1Co) / 3 | (2 * p0Cg + p1Cg) / 3 << 8),
                                splatWord((p0Co + 2 * p1Co) / 3 | (p0Cg + 2 * p1Cg) / 3 << 8)};
    __m128i high[2];
    __m128i low[2];
    paletteChoice(_mm_unpacklo_epi8(planes.co, planes.cg), entries, high[0], low[0]);
    paletteChoice(_mm_unpackhi_epi8(planes.co, planes.cg), entries, high[1], low[1]);
    return static_cast<std::uint32_t>(packIndices<2>(paletteIndexBytes(high, low)));
}

}  // namespace

template <int RedByte>
void compressYCoCgDxt5Sse2(const std::uint8_t* topLeft, std::size_t rowBytes, std::uint8_t* block) {
    CoCgYPlanes planes = toCoCgYPlanes<RedByte>(topLeft, rowBytes);
    CoCgYRange r = bounds(planes);
    const int scaleCode = prepareChroma(planes, r);
    selectDiagonal(planes, r);
    const std::uint64_t alpha = static_cast<std::uint64_t>(r.maxY) | static_cast<std::uint64_t>(r.minY) << 8 |
                                alphaIndices(planes.y, r.minY, r.maxY) << 16;
    const std::uint64_t colour = rgb565Of(r.maxCo, r.maxCg, scaleCode) |
                                 std::uint64_t{rgb565Of(r.minCo, r.minCg, scaleCode)} << 16 |
                                 std::uint64_t{colourIndices(planes, r)} << 32;
    // x86 is little-endian: the fields land in the block's byte order.
    std::memcpy(block, &alpha, 8);
    std::memcpy(block + 8, &colour, 8);
}

template void compressYCoCgDxt5Sse2<0>(const std::uint8_t*, std::size_t, std::uint8_t*);
template void compressYCoCgDxt5Sse2<2>(const std::uint8_t*, std::size_t, std::uint8_t*);

}  // namespace Framlith

#endif
