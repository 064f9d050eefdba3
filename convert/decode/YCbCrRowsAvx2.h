#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/decode/YCbCrToRgbAvx2.h"
#include "framlith/frame/CpuFeatures.h"

#ifdef FRAMLITH_AVX2_KERNELS

namespace Framlith {

// The row loops of the 4:2:x decoders to 4-channel outputs, two pixels a store. `Tables` gives
// luma, cb and cr as in YCbCr42xToRGBTable.cpp; it is taken by value so that the compiler keeps
// its pointers in registers across the stores.

template <typename Layout, typename Tables>
FRAMLITH_AVX2_INLINE void decodePixelPair(const Tables& t, typename Layout::Sample* pixel, std::uint32_t cb,
                                          std::uint32_t cr, std::uint32_t y0, std::uint32_t y1) {
    const WideChroma chroma = wideChroma(t.cb[cb], t.cr[cr]);
    storePixelPair<Layout>(pixel, rgbFromYCbCr(t.luma[y0], chroma), rgbFromYCbCr(t.luma[y1], chroma));
}

template <typename Layout, typename Block, Block (*read)(const std::uint8_t*), typename Tables>
FRAMLITH_AVX2_KERNEL void pixelPairRowAvx2(const Tables t, const std::uint8_t* blocks, int count,
                                           typename Layout::Sample* pixel) {
    for (int c = 0; c < count; ++c, blocks += Block::byteCount, pixel += 2 * Layout::channels) {
        const Block block = read(blocks);
        decodePixelPair<Layout>(t, pixel, block.cb, block.cr, block.y0, block.y1);
    }
}

// The samples of four "9QX-422" blocks as 16-bit words, block after block in the order Cb, Y0,
// Cr, Y1. Reads 26 bytes: the four blocks and the next six.
FRAMLITH_AVX2_INLINE __m256i unpackFourYCbCr422U10(const std::uint8_t* bytes) {
    const __m256i raw = _mm256_inserti128_si256(
        _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 2 * YCbCr422U10Block::byteCount)), 1);
    // Each sample's top byte above its block's byte of low bits, two blocks a lane.
    const __m256i words = _mm256_shuffle_epi8(raw, _mm256_setr_epi8(4, 0, 4, 1, 4, 2, 4, 3, 9, 5, 9, 6, 9, 7, 9, 8,  //
                                                                    4, 0, 4, 1, 4, 2, 4, 3, 9, 5, 9, 6, 9, 7, 9, 8));
    // Sample s's low bits are bits 7-2s and 6-2s of that byte: times 4^s moves them to bits 7-6.
    const __m256i lowBits = _mm256_and_si256(
        _mm256_mullo_epi16(words, _mm256_setr_epi16(1, 4, 16, 64, 1, 4, 16, 64, 1, 4, 16, 64, 1, 4, 16, 64)),
        _mm256_set1_epi16(0xC0));
    return _mm256_srli_epi16(_mm256_or_si256(_mm256_and_si256(words, _mm256_set1_epi16(-256)), lowBits), 6);
}

// "9QX-422" with 10-bit codes, in chunks: first the samples of a chunk's blocks, four blocks a
// vector, then the pixels from them, so that the table lookups take the samples from memory
// rather than from vector lanes one by one.
template <typename Layout, typename Tables>
FRAMLITH_AVX2_KERNEL void ycbcr422U10RowAvx2(const Tables t, const std::uint8_t* blocks, int count,
                                             typename Layout::Sample* pixel) {
    constexpr int chunkBlocks = 64;
    constexpr int pairStep = 2 * Layout::channels;
    alignas(32) std::uint16_t samples[4 * chunkBlocks];
    int c = 0;
    // A group of four is unpacked only with two more blocks after it to read.
    for (int n; (n = std::min(chunkBlocks, (count - c - 2) / 4 * 4)) > 0; c += n) {
        const std::uint8_t* chunk = blocks + c * YCbCr422U10Block::byteCount;
        for (int g = 0; g < n; g += 4) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(samples + 4 * g),
                               unpackFourYCbCr422U10(chunk + g * YCbCr422U10Block::byteCount));
        }
        for (int j = 0; j < n; ++j) {
            const std::uint16_t* s = samples + 4 * j;
            decodePixelPair<Layout>(t, pixel + pairStep * (c + j), s[0], s[2], s[1], s[3]);
        }
    }
    for (; c < count; ++c) {
        const YCbCr422U10Block block = YCbCr422U10Block::read(blocks + c * YCbCr422U10Block::byteCount);
        decodePixelPair<Layout>(t, pixel + pairStep * c, block.cb, block.cr, block.y0, block.y1);
    }
}

template <typename Layout, typename Tables>
FRAMLITH_AVX2_KERNEL void ycbcr420U8RowsAvx2(const Tables t, const std::uint8_t* blocks, int count,
                                             typename Layout::Sample* top, typename Layout::Sample* bottom) {
    for (int c = 0; c < count; ++c, blocks += YCbCr420U8Block::byteCount) {
        const YCbCr420U8Block block = YCbCr420U8Block::read(blocks);
        decodePixelPair<Layout>(t, top + 2 * Layout::channels * c, block.cb, block.cr, block.y[0], block.y[1]);
        decodePixelPair<Layout>(t, bottom + 2 * Layout::channels * c, block.cb, block.cr, block.y[2], block.y[3]);
    }
}

// Alpha (channel 3 of a float layout) is stored by the float rule, from its own fraction.
template <typename Layout, typename Tables>
FRAMLITH_AVX2_KERNEL void ycbcrA4224U12RowAvx2(const Tables t, const double* alpha, const std::uint8_t* blocks,
                                               int count, float* pixel) {
    static_assert(Layout::alpha == 3 && std::is_same_v<typename Layout::Sample, float>, "alpha in lane 3");
    for (int c = 0; c < count; ++c, blocks += YCbCrA4224U12Block::byteCount, pixel += 8) {
        const YCbCrA4224U12Block block = YCbCrA4224U12Block::read(blocks);
        const WideChroma chroma = wideChroma(t.cb[block.cb], t.cr[block.cr]);
        storePixelPair<Layout>(pixel, withAlpha(rgbFromYCbCr(t.luma[block.y0], chroma), alpha[block.a0]),
                                withAlpha(rgbFromYCbCr(t.luma[block.y1], chroma), alpha[block.a1]));
    }
}

}  // namespace Framlith

#endif
