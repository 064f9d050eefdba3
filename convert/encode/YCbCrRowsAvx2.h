#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "framlith/frame/CpuFeatures.h"

// AVX2 forms of the Y'CbCr 4:2:x block encoders, for three- and four-channel sources: four blocks (eight
// pixels) per step, one pixel per 64-bit lane. Each lane goes through exactly the operations of
// the block encoders in YCbCrBlockEncoders.h, in the same order, so the bytes are the same. They
// run only when hasAvx2() says so.

namespace Framlith::avx2 {

// The kernels, named by the encoder they stand in for.
struct Yuyv422Rows;
struct YCbCr422U10Rows;
struct YCbCr420U8Rows;
struct YCbCrA4224U12Rows;

}  // namespace Framlith::avx2

#ifdef FRAMLITH_AVX2_KERNELS

#include <cstring>

#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/frame/YCbCrCoefficients.h"

namespace Framlith::avx2 {

// Eight pixels with their channels apart: channel[c] holds channel c of the left pixels of the
// four blocks in its low half and of the right pixels in its high half, as floats (exact for
// 8- and 16-bit samples too).
struct EightPixels {
    __m256 channel[4];
};

// Two pixels as eight floats, each pixel's channels in a four-float slot. A three-channel pair
// is read as eight samples (two past the pair's end, which the callers leave inside the row) and
// spread out; the fourth float of each slot is then a copy of channel 0 and unused.
template <typename Layout>
FRAMLITH_AVX2_INLINE __m256 pixelPair(const typename Layout::Sample* pixels) {
    using Sample = typename Layout::Sample;
    static_assert(Layout::channels == 3 || Layout::channels == 4);
    constexpr bool spread = Layout::channels == 3;
    if constexpr (std::is_same_v<Sample, float>) {
        const __m256 eight = _mm256_loadu_ps(pixels);
        return spread ? _mm256_permutevar8x32_ps(eight, _mm256_setr_epi32(0, 1, 2, 0, 3, 4, 5, 3)) : eight;
    } else if constexpr (std::is_same_v<Sample, std::uint16_t>) {
        __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        if constexpr (spread) eight = _mm_shuffle_epi8(eight, _mm_setr_epi8(0, 1, 2, 3, 4, 5, 0, 1, 6, 7, 8, 9, 10, 11, 6, 7));
        return _mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(eight));
    } else {
        static_assert(std::is_same_v<Sample, std::uint8_t>);
        __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels));
        if constexpr (spread) eight = _mm_shuffle_epi8(eight, _mm_setr_epi8(0, 1, 2, 0, 3, 4, 5, 3, -1, -1, -1, -1, -1, -1, -1, -1));
        return _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(eight));
    }
}

// A 4 x 4 transpose within each 128-bit half: pixels 0, 2, 4, 6 land in the low halves, 1, 3, 5, 7
// in the high ones.
template <typename Layout>
FRAMLITH_AVX2_INLINE EightPixels loadEight(const typename Layout::Sample* pixels) {
    constexpr int pair = 2 * Layout::channels;
    const __m256 p01 = pixelPair<Layout>(pixels);
    const __m256 p23 = pixelPair<Layout>(pixels + pair);
    const __m256 p45 = pixelPair<Layout>(pixels + 2 * pair);
    const __m256 p67 = pixelPair<Layout>(pixels + 3 * pair);
    const __m256 low0 = _mm256_unpacklo_ps(p01, p23);
    const __m256 high0 = _mm256_unpackhi_ps(p01, p23);
    const __m256 low1 = _mm256_unpacklo_ps(p45, p67);
    const __m256 high1 = _mm256_unpackhi_ps(p45, p67);
    return {{_mm256_shuffle_ps(low0, low1, 0x44), _mm256_shuffle_ps(low0, low1, 0xEE),
             _mm256_shuffle_ps(high0, high1, 0x44), _mm256_shuffle_ps(high0, high1, 0xEE)}};
}

FRAMLITH_AVX2_INLINE __m256d times(double factor, __m256d value) { return _mm256_mul_pd(_mm256_set1_pd(factor), value); }

FRAMLITH_AVX2_INLINE __m256d plus(__m256d value, double term) { return _mm256_add_pd(value, _mm256_set1_pd(term)); }

// One channel of the left (Right = false) or right pixels as fractions of full scale, clamped as
// clampTo does (max with 0, then min with 1; a NaN stays NaN).
template <typename Layout, bool Right>
FRAMLITH_AVX2_INLINE __m256d unitValues(__m256 channel) {
    const __m128 half = Right ? _mm256_extractf128_ps(channel, 1) : _mm256_castps256_ps128(channel);
    __m256d value = _mm256_cvtps_pd(half);
    if constexpr (Layout::fullScale != 1.0) {
        value = _mm256_div_pd(value, _mm256_set1_pd(Layout::fullScale));
    }
    return _mm256_min_pd(_mm256_set1_pd(1.0), _mm256_max_pd(_mm256_setzero_pd(), value));
}

struct YCbCr4 {
    __m256d y;
    __m256d cb;
    __m256d cr;
};

// rgbToYCbCr lane by lane, with its grouping.
template <typename Layout, bool Right>
FRAMLITH_AVX2_INLINE YCbCr4 toYCbCr(const EightPixels& pixels) {
    using namespace ycbcr;
    const __m256d r = unitValues<Layout, Right>(pixels.channel[Layout::red]);
    const __m256d g = unitValues<Layout, Right>(pixels.channel[Layout::green]);
    const __m256d b = unitValues<Layout, Right>(pixels.channel[Layout::blue]);
    const __m256d y = _mm256_add_pd(_mm256_add_pd(times(lumaFromRed, r), times(lumaFromGreen, g)), times(lumaFromBlue, b));
    const __m256d cb = _mm256_sub_pd(_mm256_sub_pd(times(cbFromBlue, b), times(cbFromRed, r)), times(cbFromGreen, g));
    const __m256d cr = _mm256_sub_pd(_mm256_sub_pd(times(crFromRed, r), times(crFromGreen, g)), times(crFromBlue, b));
    return {y, plus(cb, chromaCentre), plus(cr, chromaCentre)};
}

// codes(): v x full scale, NaN lanes masked to +0, + 0.5 truncated; four codes as 32-bit lanes.
FRAMLITH_AVX2_INLINE __m128i codes(__m256d values, double fullScale) {
    const __m256d scaled = _mm256_mul_pd(values, _mm256_set1_pd(fullScale));
    const __m256d kept = _mm256_and_pd(scaled, _mm256_cmp_pd(scaled, scaled, _CMP_EQ_OQ));
    return _mm256_cvttpd_epi32(plus(kept, 0.5));
}

// pairMeanChroma: (left + right) x 0.5.
FRAMLITH_AVX2_INLINE __m256d pairMean(__m256d left, __m256d right) {
    return _mm256_mul_pd(_mm256_add_pd(left, right), _mm256_set1_pd(0.5));
}

// The low bytes of four codes per lane, first to last from the lowest byte up (each code modulo
// 256, as the byte fields of the blocks take it).
FRAMLITH_AVX2_INLINE __m128i lowBytes(__m128i first, __m128i second, __m128i third, __m128i fourth) {
    const __m128i byte = _mm_set1_epi32(0xFF);
    return _mm_or_si128(_mm_or_si128(_mm_and_si128(first, byte), _mm_slli_epi32(_mm_and_si128(second, byte), 8)),
                        _mm_or_si128(_mm_slli_epi32(_mm_and_si128(third, byte), 16), _mm_slli_epi32(fourth, 24)));
}

// Eight pixels of one row and the Y'CbCr of the left and of the right pixels of their four blocks.
struct EightInYCbCr {
    EightPixels pixels;
    YCbCr4 left;
    YCbCr4 right;
};

template <typename Layout>
FRAMLITH_AVX2_INLINE EightInYCbCr inYCbCr(const EightPixels& eight) {
    return {eight, toYCbCr<Layout, false>(eight), toYCbCr<Layout, true>(eight)};
}

// The row loop of the kernels, four blocks a step. `Format` states what differs between the
// formats: `Block` (its byteCount), `rows` (1, or 2 for blocks that span two rows) and
// `write<Layout>`, which takes each row's step of pixels and writes the step's four blocks.
template <typename Format>
struct FourBlockSteps {
    template <typename Layout>
    FRAMLITH_AVX2_KERNEL static int encode(const typename Layout::Sample* pixels, std::size_t rowStep,
                                           std::uint8_t* blocks, int blockCount) {
        constexpr std::size_t samplesPerStep = 8 * Layout::channels;
        int done = 0;
        for (; done + 4 <= blockCount; done += 4) {
            const typename Layout::Sample* top = pixels + done / 4 * samplesPerStep;
            std::uint8_t* out = blocks + done * Format::Block::byteCount;
            const EightPixels topEight = loadEight<Layout>(top);
            if constexpr (Format::rows == 1) {
                Format::template write<Layout>(inYCbCr<Layout>(topEight), out);
            } else {
                static_assert(Format::rows == 2);
                // Both rows are loaded before either is converted, and the top one is converted first
                // (named, as the order of arguments is unspecified).
                const EightPixels bottomEight = loadEight<Layout>(top + rowStep);
                const EightInYCbCr topRow = inYCbCr<Layout>(topEight);
                Format::template write<Layout>(topRow, inYCbCr<Layout>(bottomEight), out);
            }
        }
        return done;
    }
};

struct Yuyv422Rows : FourBlockSteps<Yuyv422Rows> {
    using Block = Yuyv422Block;
    static constexpr int rows = 1;

    template <typename Layout>
    FRAMLITH_AVX2_INLINE static void write(const EightInYCbCr& row, std::uint8_t* blocks) {
        const YCbCr4& left = row.left;
        const YCbCr4& right = row.right;
        const __m128i bytes = lowBytes(codes(left.y, ycbcr::fullScale8), codes(pairMean(left.cb, right.cb), ycbcr::fullScale8),
                                       codes(right.y, ycbcr::fullScale8), codes(pairMean(left.cr, right.cr), ycbcr::fullScale8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blocks), bytes);
    }
};

struct YCbCr422U10Rows : FourBlockSteps<YCbCr422U10Rows> {
    using Block = YCbCr422U10Block;
    static constexpr int rows = 1;

    template <typename Layout>
    FRAMLITH_AVX2_INLINE static void write(const EightInYCbCr& row, std::uint8_t* blocks) {
        const __m128i cb = codes(pairMean(row.left.cb, row.right.cb), ycbcr::fullScale10);
        const __m128i y0 = codes(row.left.y, ycbcr::fullScale10);
        const __m128i cr = codes(pairMean(row.left.cr, row.right.cr), ycbcr::fullScale10);
        const __m128i y1 = codes(row.right.y, ycbcr::fullScale10);
        writeFourBlocks(lowBytes(_mm_srli_epi32(cb, 2), _mm_srli_epi32(y0, 2), _mm_srli_epi32(cr, 2), _mm_srli_epi32(y1, 2)),
                        lowTwoBits(cb, y0, cr, y1), blocks);
    }

private:
    // Byte 4 of each block: the two low bits of Cb, Y0, Cr, Y1 from the top bits down.
    FRAMLITH_AVX2_INLINE static __m128i lowTwoBits(__m128i cb, __m128i y0, __m128i cr, __m128i y1) {
        const __m128i two = _mm_set1_epi32(3);
        return _mm_or_si128(
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(cb, two), 6), _mm_slli_epi32(_mm_and_si128(y0, two), 4)),
            _mm_or_si128(_mm_slli_epi32(_mm_and_si128(cr, two), 2), _mm_and_si128(y1, two)));
    }

    // Four blocks of five bytes: each block's bytes 0-3 from `top`, its byte 4 from `low`.
    FRAMLITH_AVX2_INLINE static void writeFourBlocks(__m128i top, __m128i low, std::uint8_t* bytes) {
        const __m128i headTop = _mm_setr_epi8(0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9, 10, 11, -1, 12);
        const __m128i headLow = _mm_setr_epi8(-1, -1, -1, -1, 0, -1, -1, -1, -1, 4, -1, -1, -1, -1, 8, -1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes),
                         _mm_or_si128(_mm_shuffle_epi8(top, headTop), _mm_shuffle_epi8(low, headLow)));
        const std::uint32_t tail =
            static_cast<std::uint32_t>(_mm_extract_epi32(top, 3)) >> 8 | static_cast<std::uint32_t>(_mm_extract_epi32(low, 3)) << 24;
        std::memcpy(bytes + 16, &tail, 4);
    }
};

struct YCbCr420U8Rows : FourBlockSteps<YCbCr420U8Rows> {
    using Block = YCbCr420U8Block;
    static constexpr int rows = 2;

    template <typename Layout>
    FRAMLITH_AVX2_INLINE static void write(const EightInYCbCr& top, const EightInYCbCr& bottom, std::uint8_t* blocks) {
        const __m128i cb = codes(meanInReadingOrder(top.left.cb, top.right.cb, bottom.left.cb, bottom.right.cb), ycbcr::fullScale8);
        const __m128i cr = codes(meanInReadingOrder(top.left.cr, top.right.cr, bottom.left.cr, bottom.right.cr), ycbcr::fullScale8);
        const __m128i zero = _mm_setzero_si128();
        writeFourBlocks(lowBytes(cb, cr, codes(top.left.y, ycbcr::fullScale8), codes(top.right.y, ycbcr::fullScale8)),
                        lowBytes(codes(bottom.left.y, ycbcr::fullScale8), codes(bottom.right.y, ycbcr::fullScale8), zero, zero),
                        blocks);
    }

private:
    // The sum in reading order, x 0.25.
    FRAMLITH_AVX2_INLINE static __m256d meanInReadingOrder(__m256d topLeft, __m256d topRight, __m256d bottomLeft,
                                                           __m256d bottomRight) {
        const __m256d sum = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(topLeft, topRight), bottomLeft), bottomRight);
        return _mm256_mul_pd(sum, _mm256_set1_pd(0.25));
    }

    // Four blocks of six bytes: each block's bytes 0-3 from `head`, 4-5 from the low bytes of `tail`.
    FRAMLITH_AVX2_INLINE static void writeFourBlocks(__m128i head, __m128i tail, std::uint8_t* bytes) {
        const __m128i firstHead = _mm_setr_epi8(0, 1, 2, 3, -1, -1, 4, 5, 6, 7, -1, -1, 8, 9, 10, 11);
        const __m128i firstTail = _mm_setr_epi8(-1, -1, -1, -1, 0, 1, -1, -1, -1, -1, 4, 5, -1, -1, -1, -1);
        const __m128i lastHead = _mm_setr_epi8(-1, -1, 12, 13, 14, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
        const __m128i lastTail = _mm_setr_epi8(8, 9, -1, -1, -1, -1, 12, 13, -1, -1, -1, -1, -1, -1, -1, -1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes),
                         _mm_or_si128(_mm_shuffle_epi8(head, firstHead), _mm_shuffle_epi8(tail, firstTail)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + 16),
                         _mm_or_si128(_mm_shuffle_epi8(head, lastHead), _mm_shuffle_epi8(tail, lastTail)));
    }
};

struct YCbCrA4224U12Rows : FourBlockSteps<YCbCrA4224U12Rows> {
    using Block = YCbCrA4224U12Block;
    static constexpr int rows = 1;

    // Only the right pixels' luma is used; their chroma is left to the compiler to drop.
    template <typename Layout>
    FRAMLITH_AVX2_INLINE static void write(const EightInYCbCr& row, std::uint8_t* blocks) {
        const __m256 alpha = row.pixels.channel[Layout::alpha];
        // Word 0 carries the right pixel and Cr, word 1 the left pixel and Cb.
        const __m128i word0 = fields(codes(row.left.cr, ycbcr::fullScale10), codes(row.right.y, ycbcr::fullScale12),
                                     codes(unitValues<Layout, true>(alpha), ycbcr::fullScale10));
        const __m128i word1 = fields(codes(unitValues<Layout, false>(alpha), ycbcr::fullScale10),
                                     codes(row.left.y, ycbcr::fullScale12), codes(row.left.cb, ycbcr::fullScale10));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blocks), _mm_unpacklo_epi32(word0, word1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(blocks + 16), _mm_unpackhi_epi32(word0, word1));
    }

private:
    // top << 22 | luma << 10 | bottom, each masked to its width (10, 12, 10 bits).
    FRAMLITH_AVX2_INLINE static __m128i fields(__m128i top, __m128i luma, __m128i bottom) {
        const __m128i tenBits = _mm_set1_epi32(0x3FF);
        return _mm_or_si128(_mm_or_si128(_mm_slli_epi32(top, 22), _mm_slli_epi32(_mm_and_si128(luma, _mm_set1_epi32(0xFFF)), 10)),
                            _mm_and_si128(bottom, tenBits));
    }
};

// How many leading blocks of a row `Rows` encodes (whole steps of four); 0 when the CPU lacks
// AVX2. A three-channel row keeps its last block out of the kernel, so that the kernel's reads
// past a step's pixels stay inside the row.
template <typename Rows, typename Layout>
int leadingBlocks(const typename Layout::Sample* pixels, std::size_t rowStep, std::uint8_t* blocks, int blockCount) {
    if (!hasAvx2()) {
        return 0;
    }
    if constexpr (Layout::channels == 4) {
        return Rows::template encode<Layout>(pixels, rowStep, blocks, blockCount);
    } else {
        static_assert(Layout::channels == 3);
        return Rows::template encode<Layout>(pixels, rowStep, blocks, blockCount - 1);
    }
}

}  // namespace Framlith::avx2

#else

namespace Framlith::avx2 {

template <typename Rows, typename Layout>
int leadingBlocks(const typename Layout::Sample*, std::size_t, std::uint8_t*, int) {
    return 0;
}

}  // namespace Framlith::avx2

#endif
