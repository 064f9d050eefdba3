#include "framlith/convert/decode/YCoCgDxt5RowAvx2.h"

#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/decode/YCoCgBlockPixels.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_AVX2_KERNELS

namespace {

FRAMLITH_AVX2_INLINE __m256 pick(const __m256i& table, const __m256i& lumaIndex) {
    return _mm256_castsi256_ps(_mm256_permutevar8x32_epi32(table, lumaIndex));
}

// The block's 32 pixels as four vectors, one per colour index, lane = luma index; a pixel is then
// the luma lane of each vector (vpermd reads only the index's low three bits) and two blends by the
// colour index's bits, moved into the sign bit. The chroma words of a run of blocks come first:
// each block's chain of dependent steps is then half as long, and more blocks overlap.
template <typename Layout>
FRAMLITH_AVX2_KERNEL void decodeRow(const std::uint8_t* blocks, int count, std::uint8_t* const (&rows)[4]) {
    static_assert(Layout::channels == 4, "eight whole pixels a vector");
    const __m256i lumaShifts = _mm256_setr_epi32(0, 3, 6, 9, 12, 15, 18, 21);
    const __m256i lowBitShifts = _mm256_setr_epi32(31, 29, 27, 25, 23, 21, 19, 17);
    const __m256i highBitShifts = _mm256_setr_epi32(30, 28, 26, 24, 22, 20, 18, 16);
    constexpr int run = 32;
    ChromaWords chromaRun[run];
    for (int c = 0; c < count; ++c, blocks += Dxt5Block::byteCount) {
        if (c % run == 0) {
            for (int k = 0; k < run && c + k < count; ++k) {
                chromaRun[k] = chromaWords<Layout>(Dxt1Block::read(blocks + k * Dxt5Block::byteCount + 8));
            }
        }
        const Dxt5Block block = Dxt5Block::read(blocks);
        const ChromaWords& chroma = chromaRun[c % run];
        const __m128i luma = lumaPaletteLanes(block.alpha0, block.alpha1);
        const __m128i low = _mm_unpacklo_epi16(luma, luma);
        const __m128i high = _mm_unpackhi_epi16(luma, luma);
        // Luma 0, 1 | 4, 5 and 2, 3 | 6, 7: the in-lane pack then gives lanes in luma order.
        const __m256i first = _mm256_setr_m128i(_mm_unpacklo_epi32(low, low), _mm_unpacklo_epi32(high, high));
        const __m256i second = _mm256_setr_m128i(_mm_unpackhi_epi32(low, low), _mm_unpackhi_epi32(high, high));
        __m256i byColour[4];
        for (int k = 0; k < 4; ++k) {
            const __m256i offsets = _mm256_broadcastsi128_si256(chroma.twice(k));
            byColour[k] = _mm256_packus_epi16(_mm256_add_epi16(first, offsets), _mm256_add_epi16(second, offsets));
        }
        for (int half = 0; half < 2; ++half) {
            const __m256i lumaIndex = _mm256_srlv_epi32(
                _mm256_set1_epi32(static_cast<int>(block.alphaIndices >> (24 * half))), lumaShifts);
            const __m256i colourIndex = _mm256_set1_epi32(static_cast<int>(block.colour.indices >> (16 * half)));
            const __m256 lowBit = _mm256_castsi256_ps(_mm256_sllv_epi32(colourIndex, lowBitShifts));
            const __m256 highBit = _mm256_castsi256_ps(_mm256_sllv_epi32(colourIndex, highBitShifts));
            const __m256 colours01 = _mm256_blendv_ps(pick(byColour[0], lumaIndex), pick(byColour[1], lumaIndex), lowBit);
            const __m256 colours23 = _mm256_blendv_ps(pick(byColour[2], lumaIndex), pick(byColour[3], lumaIndex), lowBit);
            const __m256i pixels = _mm256_castps_si256(_mm256_blendv_ps(colours01, colours23, highBit));
            const int offset = c * 4 * Layout::channels;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[2 * half] + offset), _mm256_castsi256_si128(pixels));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(rows[2 * half + 1] + offset), _mm256_extracti128_si256(pixels, 1));
        }
    }
}

}  // namespace

template <typename Layout>
void decodeYCoCgDxt5RowAvx2(const std::uint8_t* blocks, int count, std::uint8_t* const (&rows)[4]) {
    decodeRow<Layout>(blocks, count, rows);
}

#else

template <typename Layout>
void decodeYCoCgDxt5RowAvx2(const std::uint8_t*, int, std::uint8_t* const (&)[4]) {}

#endif

template void decodeYCoCgDxt5RowAvx2<BgraU8>(const std::uint8_t*, int, std::uint8_t* const (&)[4]);

}  // namespace Framlith
