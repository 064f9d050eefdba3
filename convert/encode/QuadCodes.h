#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__GNUC__)
#include <immintrin.h>
#define FRAMLITH_AVX2_KERNELS 1
#endif
#endif

#include "convert/encode/DoublePair.h"

namespace Framlith {

#if defined(__SSE2__)

// roundedCode(clampTo(scaled, top)) per lane, codes in the low 32-bit lanes. maxpd returns its
// second operand for a NaN, so a NaN lane becomes 0 before min and rounds to code 0, the code
// clampTo and roundedCode give it, without a separate NaN mask.
inline __m128i clampedCodeLanes(DoublePair scaled, double top) {
    const __m128d clamped = _mm_min_pd(_mm_max_pd(scaled.v, _mm_setzero_pd()), _mm_set1_pd(top));
    return _mm_cvttpd_epi32(_mm_add_pd(clamped, _mm_set1_pd(0.5)));
}

// The codes of channels c0, c1, c2 of four consecutive four-channel pixels, one pixel a 32-bit
// lane, each equal to its per-sample form. Floats: the same widening and per-lane arithmetic.
struct QuadCodes {
    __m128i c0;
    __m128i c1;
    __m128i c2;
};

// The four pixels' samples of each channel, one register a channel, so that no lane is spent on
// the channel that is not packed.
inline void transposedChannels(const float* pixels, __m128 (&channel)[4]) {
    const __m128 a = _mm_loadu_ps(pixels);
    const __m128 b = _mm_loadu_ps(pixels + 4);
    const __m128 c = _mm_loadu_ps(pixels + 8);
    const __m128 d = _mm_loadu_ps(pixels + 12);
    const __m128 ab01 = _mm_unpacklo_ps(a, b);
    const __m128 cd01 = _mm_unpacklo_ps(c, d);
    const __m128 ab23 = _mm_unpackhi_ps(a, b);
    const __m128 cd23 = _mm_unpackhi_ps(c, d);
    channel[0] = _mm_movelh_ps(ab01, cd01);
    channel[1] = _mm_movehl_ps(cd01, ab01);
    channel[2] = _mm_movelh_ps(ab23, cd23);
    channel[3] = _mm_movehl_ps(cd23, ab23);
}

template <int Bits>
inline __m128i floatCodesSse2(__m128 samples) {
    constexpr double top = (1u << Bits) - 1;
    const DoublePair low{_mm_cvtps_pd(samples)};
    const DoublePair high{_mm_cvtps_pd(_mm_movehl_ps(samples, samples))};
    return _mm_unpacklo_epi64(clampedCodeLanes(low * top, top), clampedCodeLanes(high * top, top));
}

template <int Bits, int C0, int C1, int C2>
inline QuadCodes quadCodesSse2(const float* pixels) {
    __m128 channel[4];
    transposedChannels(pixels, channel);
    return {floatCodesSse2<Bits>(channel[C0]), floatCodesSse2<Bits>(channel[C1]), floatCodesSse2<Bits>(channel[C2])};
}

// Sixteen-bit samples of full scale 65535: x * (full scale / 65535) + 0.5, truncated. For every x
// this is the code of the per-sample form (x / 65535 * full scale, clamped, + 0.5, truncated):
// the exact value x * full scale / 65535 + 0.5 lies at least 1 / 131070 from every whole number,
// far beyond the rounding of either form, and no clamp is needed. The every-code tests hold all
// 65536 codes of each channel to the reference.
template <int Bits>
constexpr double sixteenBitFactor = ((1u << Bits) - 1) / 65535.0;

// The samples of four consecutive four-channel 16-bit pixels, one 32-bit lane a pixel, one
// register a channel.
inline void widenedChannels(const std::uint16_t* pixels, __m128i (&channel)[4]) {
    const __m128i pixels01 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i pixels23 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8));
    const __m128i evenLow = _mm_unpacklo_epi16(pixels01, pixels23);
    const __m128i oddHigh = _mm_unpackhi_epi16(pixels01, pixels23);
    const __m128i channels01 = _mm_unpacklo_epi16(evenLow, oddHigh);
    const __m128i channels23 = _mm_unpackhi_epi16(evenLow, oddHigh);
    const __m128i zero = _mm_setzero_si128();
    channel[0] = _mm_unpacklo_epi16(channels01, zero);
    channel[1] = _mm_unpackhi_epi16(channels01, zero);
    channel[2] = _mm_unpacklo_epi16(channels23, zero);
    channel[3] = _mm_unpackhi_epi16(channels23, zero);
}

template <int Bits>
inline __m128i sixteenBitCodesSse2(__m128i samples) {
    const __m128d factor = _mm_set1_pd(sixteenBitFactor<Bits>);
    const __m128d half = _mm_set1_pd(0.5);
    const __m128d low = _mm_cvtepi32_pd(samples);
    const __m128d high = _mm_cvtepi32_pd(_mm_unpackhi_epi64(samples, samples));
    return _mm_unpacklo_epi64(_mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(low, factor), half)),
                              _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(high, factor), half)));
}

template <int Bits, int C0, int C1, int C2>
inline QuadCodes quadCodesSse2(const std::uint16_t* pixels) {
    __m128i channel[4];
    widenedChannels(pixels, channel);
    return {sixteenBitCodesSse2<Bits>(channel[C0]), sixteenBitCodesSse2<Bits>(channel[C1]),
            sixteenBitCodesSse2<Bits>(channel[C2])};
}

#if defined(FRAMLITH_AVX2_KERNELS)
template <int Bits>
__attribute__((target("avx2"))) inline __m128i sixteenBitCodesAvx2(__m128i samples) {
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtepi32_pd(samples), _mm256_set1_pd(sixteenBitFactor<Bits>));
    return _mm256_cvttpd_epi32(_mm256_add_pd(scaled, _mm256_set1_pd(0.5)));
}

template <int Bits, int C0, int C1, int C2>
__attribute__((target("avx2"))) inline QuadCodes quadCodesAvx2(const std::uint16_t* pixels) {
    __m128i channel[4];
    widenedChannels(pixels, channel);
    return {sixteenBitCodesAvx2<Bits>(channel[C0]), sixteenBitCodesAvx2<Bits>(channel[C1]),
            sixteenBitCodesAvx2<Bits>(channel[C2])};
}

// floatCodesSse2 with the four lanes in one register: the same operations in the same order.
template <int Bits>
__attribute__((target("avx2"))) inline __m128i floatCodesAvx2(__m128 samples) {
    const __m256d top = _mm256_set1_pd((1u << Bits) - 1);
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtps_pd(samples), top);
    const __m256d clamped = _mm256_min_pd(_mm256_max_pd(scaled, _mm256_setzero_pd()), top);
    return _mm256_cvttpd_epi32(_mm256_add_pd(clamped, _mm256_set1_pd(0.5)));
}

template <int Bits, int C0, int C1, int C2>
__attribute__((target("avx2"))) inline QuadCodes quadCodesAvx2(const float* pixels) {
    __m128 channel[4];
    transposedChannels(pixels, channel);
    return {floatCodesAvx2<Bits>(channel[C0]), floatCodesAvx2<Bits>(channel[C1]), floatCodesAvx2<Bits>(channel[C2])};
}
#endif

#endif

}  // namespace Framlith
