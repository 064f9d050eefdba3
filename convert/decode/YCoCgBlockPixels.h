#pragma once

#include <cstdint>
#include <cstring>

#include <opencv2/core.hpp>

#include "convert/blocks/Dxt5Block.h"
#include "convert/decode/CoCgAYToRgb.h"
#include "convert/decode/DxtPalettes.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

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

// The chroma offsets of each colour entry as four 16-bit lanes of one word, in the layout's order;
// the alpha lane (or the unused fourth) adds 255, which saturates every luma to opaque. Built in
// registers: lanes stored one by one and read back as a word would stall the load.
using ChromaWords = std::uint64_t[4];

template <typename Layout>
void chromaOffsets(const ColourPalette& colours, const UnscaleTable& unscale, ChromaWords& words) {
    constexpr int unused = 6 - Layout::red - Layout::green - Layout::blue;  // the lane left over: 3 for RGB
    for (int k = 0; k < 4; ++k) {
        const auto& byScale = unscale.value[colours[k].blue >> 3];
        const int co = byScale[colours[k].red];
        const int cg = byScale[colours[k].green];
        auto lane = [](int value, int position) {
            return std::uint64_t{static_cast<std::uint16_t>(value)} << (16 * position);
        };
        words[k] = lane(co - cg, Layout::red) | lane(cg, Layout::green) | lane(-co - cg, Layout::blue) |
                   lane(255, Layout::alpha >= 0 ? Layout::alpha : unused);
    }
}

#if defined(__SSE2__) || defined(_M_X64)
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

// Luma lanes {Y[2k] x 4, Y[2k + 1] x 4} plus one colour's offsets, for two pixels each.
template <typename Layout>
void fillBlockPixels(const Dxt5Block& block, const ChromaWords& offsets, YCoCgBlockPixels& pixels) {
    const __m128i luma = lumaPaletteLanes(block.alpha0, block.alpha1);
    const __m128i low = _mm_unpacklo_epi16(luma, luma);
    const __m128i high = _mm_unpackhi_epi16(luma, luma);
    const __m128i pairs[4] = {_mm_unpacklo_epi32(low, low), _mm_unpackhi_epi32(low, low), _mm_unpacklo_epi32(high, high),
                              _mm_unpackhi_epi32(high, high)};
    for (int k = 0; k < 4; ++k) {
        const __m128i chroma = _mm_set1_epi64x(static_cast<long long>(offsets[k]));
        auto* out = reinterpret_cast<__m128i*>(pixels.pixel + 8 * k);
        _mm_store_si128(out, _mm_packus_epi16(_mm_add_epi16(pairs[0], chroma), _mm_add_epi16(pairs[1], chroma)));
        _mm_store_si128(out + 1, _mm_packus_epi16(_mm_add_epi16(pairs[2], chroma), _mm_add_epi16(pairs[3], chroma)));
    }
}
#else
template <typename Layout>
void fillBlockPixels(const Dxt5Block& block, const ChromaWords& offsets, YCoCgBlockPixels& pixels) {
    const AlphaPalette luma = dxt5AlphaPalette(block.alpha0, block.alpha1);
    for (int k = 0; k < 4; ++k) {
        for (int a = 0; a < 8; ++a) {
            std::uint8_t bytes[4];
            for (int lane = 0; lane < 4; ++lane) {
                const auto offset = static_cast<std::int16_t>(offsets[k] >> (16 * lane) & 0xFFFFu);
                bytes[lane] = cv::saturate_cast<std::uint8_t>(static_cast<int>(luma[a]) + offset);
            }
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
