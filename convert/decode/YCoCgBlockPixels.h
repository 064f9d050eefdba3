#pragma once

#include <cstdint>
#include <cstring>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/decode/CoCgAYToRgb.h"
#include "framlith/convert/decode/DxtPalettes.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

// The 32 pixels a YCoCg-DXT5 block can hold, one per (colour index, luma index), each four bytes
// in the layout's channel order (the fourth byte unused by three-channel layouts). A pixel of the
// block is then one look-up: R = Y + Co - Cg, G = Y + Cg, B = Y - Co - Cg, saturated.
struct YCoCgBlockPixels {
    alignas(16) std::uint32_t pixel[32];

    static int indexOf(std::uint32_t colourIndex, std::uint32_t lumaIndex) {
        return static_cast<int>(colourIndex << 3 | lumaIndex);
    }
};

#ifdef FRAMLITH_SSE2_KERNELS
// The eight luma entries as 16-bit lanes without a branch: each entry is
// (w0 a0 + w1 a1) / divisor plus a fixed part, the weights of the block's mode from a two-row table
// and the division a high product with a reciprocal that is exact for every a0, a1.
inline __m128i lumaPaletteLanes(std::uint32_t a0, std::uint32_t a1) {
    struct Mode {
        alignas(16) std::int16_t first[8];
        alignas(16) std::int16_t second[8];
        alignas(16) std::int16_t fixed[8];
        int reciprocal;
    };
    static constexpr Mode modes[2] = {
        {{5, 0, 4, 3, 2, 1, 0, 0}, {0, 5, 1, 2, 3, 4, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 255}, 13108},  // a0 <= a1: / 5
        {{7, 0, 6, 5, 4, 3, 2, 1}, {0, 7, 1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0, 0, 0}, 9363},     // a0 > a1: / 7
    };
    const Mode& mode = modes[a0 > a1 ? 1 : 0];
    const __m128i sum = _mm_add_epi16(
        _mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(a0)), _mm_load_si128(reinterpret_cast<const __m128i*>(mode.first))),
        _mm_mullo_epi16(_mm_set1_epi16(static_cast<short>(a1)), _mm_load_si128(reinterpret_cast<const __m128i*>(mode.second))));
    return _mm_add_epi16(_mm_mulhi_epu16(sum, _mm_set1_epi16(static_cast<short>(mode.reciprocal))),
                         _mm_load_si128(reinterpret_cast<const __m128i*>(mode.fixed)));
}

// The chroma offsets of the four colour entries, each four 16-bit lanes in the layout's order
// (Co - Cg, Cg, -Co - Cg; the alpha lane, or the unused fourth, 255, which saturates every luma to
// opaque): entries 0 and 1, then 2 and 3.
struct ChromaWords {
    __m128i entries01;
    __m128i entries23;

    // Entry k's lanes in both halves.
    __m128i twice(int k) const {
        const __m128i pair = k < 2 ? entries01 : entries23;
        return k % 2 == 0 ? _mm_unpacklo_epi64(pair, pair) : _mm_unpackhi_epi64(pair, pair);
    }
};

// All in 16-bit lanes r0 r1 g0 g1 b0 b1: the RGB565 fields moved up by a product and down by a
// high product, widened as expandRgb565 does, the two interpolated entries' division by 3 a high
// product (exact up to 765), and (stored - 128) / scale a float division truncated (exact: a
// quotient of integers below 129 and 33 is never within rounding of the next integer).
template <typename Layout>
ChromaWords chromaWords(const Dxt1Block& colour) {
    const auto c0 = static_cast<short>(colour.colour0);
    const auto c1 = static_cast<short>(colour.colour1);
    const __m128i ends = _mm_setr_epi16(c0, c1, c0, c1, c0, c1, 0, 0);
    const __m128i fields = _mm_mulhi_epu16(_mm_mullo_epi16(ends, _mm_setr_epi16(1, 1, 32, 32, 2048, 2048, 0, 0)),
                                           _mm_setr_epi16(32, 32, 64, 64, 32, 32, 0, 0));
    const __m128i down = _mm_setr_epi16(2048, 2048, 1024, 1024, 2048, 2048, 0, 0);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(fields, _mm_set1_epi16(255)), _mm_setr_epi16(16, 16, 32, 32, 16, 16, 0, 0));
    const __m128i ends8 = _mm_mulhi_epu16(_mm_add_epi16(t, _mm_mulhi_epu16(t, down)), down);
    const __m128i swapped = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ends8, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1));
    const __m128i between = _mm_mulhi_epu16(_mm_add_epi16(_mm_add_epi16(ends8, ends8), swapped), _mm_set1_epi16(21846));
    // Entries 0 to 3: stored Co (red) and Cg (green), then the scale code (blue).
    const __m128i centred = _mm_sub_epi16(_mm_unpacklo_epi32(ends8, between), _mm_set1_epi16(128));
    const __m128i scaleCode = _mm_unpacklo_epi16(_mm_unpackhi_epi32(ends8, between), _mm_setzero_si128());
    const __m128 scale = _mm_cvtepi32_ps(_mm_add_epi32(_mm_srli_epi32(scaleCode, 3), _mm_set1_epi32(1)));
    const __m128i co = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(centred, centred), 16)), scale));
    const __m128i cg = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(centred, centred), 16)), scale));
    __m128i channel[4];
    channel[Layout::alpha >= 0 ? Layout::alpha : 6 - Layout::red - Layout::green - Layout::blue] = _mm_set1_epi32(255);
    channel[Layout::red] = _mm_sub_epi32(co, cg);
    channel[Layout::green] = cg;
    channel[Layout::blue] = _mm_sub_epi32(_mm_sub_epi32(_mm_setzero_si128(), co), cg);
    // Channel-major to entry-major.
    const __m128i first = _mm_packs_epi32(channel[0], channel[1]);
    const __m128i second = _mm_packs_epi32(channel[2], channel[3]);
    const __m128i low = _mm_unpacklo_epi16(first, second);
    const __m128i high = _mm_unpackhi_epi16(first, second);
    return {_mm_unpacklo_epi16(low, high), _mm_unpackhi_epi16(low, high)};
}

// Luma lanes {Y[2k] x 4, Y[2k + 1] x 4} plus one colour's offsets, for two pixels each.
template <typename Layout>
void fillBlockPixels(const Dxt5Block& block, YCoCgBlockPixels& pixels) {
    const ChromaWords chroma = chromaWords<Layout>(block.colour);
    const __m128i luma = lumaPaletteLanes(block.alpha0, block.alpha1);
    const __m128i low = _mm_unpacklo_epi16(luma, luma);
    const __m128i high = _mm_unpackhi_epi16(luma, luma);
    const __m128i pairs[4] = {_mm_unpacklo_epi32(low, low), _mm_unpackhi_epi32(low, low), _mm_unpacklo_epi32(high, high),
                              _mm_unpackhi_epi32(high, high)};
    for (int k = 0; k < 4; ++k) {
        const __m128i offsets = chroma.twice(k);
        auto* out = reinterpret_cast<__m128i*>(pixels.pixel + 8 * k);
        _mm_store_si128(out, _mm_packus_epi16(_mm_add_epi16(pairs[0], offsets), _mm_add_epi16(pairs[1], offsets)));
        _mm_store_si128(out + 1, _mm_packus_epi16(_mm_add_epi16(pairs[2], offsets), _mm_add_epi16(pairs[3], offsets)));
    }
}
#else
template <typename Layout>
void fillBlockPixels(const Dxt5Block& block, YCoCgBlockPixels& pixels) {
    const AlphaPalette luma = dxt5AlphaPalette(block.alpha0, block.alpha1);
    const ColourPalette colours = dxt5ColourPalette(block.colour);
    for (int k = 0; k < 4; ++k) {
        const CoCg chroma = unscaledCoCg(colours[k].red, colours[k].green, colours[k].blue);
        for (int a = 0; a < 8; ++a) {
            std::uint8_t bytes[4] = {255, 255, 255, 255};
            writeRgbFromYCoCg<Layout>(bytes, static_cast<int>(luma[a]), chroma);
            std::memcpy(&pixels.pixel[8 * k + a], bytes, 4);
        }
    }
}
#endif

// One row of a block (four pixels) from the table; three-channel layouts copy three bytes of the
// last pixel so that nothing past the block row is written.
template <typename Layout>
void storeBlockRow(std::uint8_t* out, const YCoCgBlockPixels& pixels, std::uint32_t colourIndices,
                   std::uint32_t lumaIndices) {
    for (int j = 0; j < 4; ++j, out += Layout::channels) {
        const std::uint32_t value =
            pixels.pixel[YCoCgBlockPixels::indexOf(colourIndices >> (2 * j) & 3u, lumaIndices >> (3 * j) & 7u)];
        std::memcpy(out, &value, Layout::channels == 4 || j < 3 ? 4 : Layout::channels);
    }
}

}  // namespace Framlith
