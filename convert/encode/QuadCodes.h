#pragma once

#include <cstdint>

#include "framlith/convert/encode/DoublePair.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_SSE2_KERNELS

// roundedCode(clampTo(scaled, top)) per lane, codes in the low 32-bit lanes. maxpd returns its
// second operand for a NaN, so a NaN lane becomes 0 before min and rounds to code 0, the code
// clampTo and roundedCode give it, without a separate NaN mask.
inline __m128i clampedCodeLanes(DoublePair scaled, double top) {
    const __m128d clamped = _mm_min_pd(_mm_max_pd(scaled.v, _mm_setzero_pd()), _mm_set1_pd(top));
    return _mm_cvttpd_epi32(_mm_add_pd(clamped, _mm_set1_pd(0.5)));
}

// The codes of channels c0, c1, c2 of four consecutive three- or four-channel pixels, one pixel a
// 32-bit lane, each equal to its per-sample form. Floats: the same widening and per-lane arithmetic.
// Three-channel pixels are read four samples each, as if they had four: the reads of a group end
// one sample past its last pixel (callers keep them inside the row), and the fourth lane is unused.
struct QuadCodes {
    __m128i c0;
    __m128i c1;
    __m128i c2;
};

// Four pixels of four 32-bit samples, one register a pixel, turned into one register a channel, so
// that no lane is spent on the channel that is not packed.
inline void transposed(__m128 a, __m128 b, __m128 c, __m128 d, __m128 (&channel)[4]) {
    const __m128 ab01 = _mm_unpacklo_ps(a, b);
    const __m128 cd01 = _mm_unpacklo_ps(c, d);
    const __m128 ab23 = _mm_unpackhi_ps(a, b);
    const __m128 cd23 = _mm_unpackhi_ps(c, d);
    channel[0] = _mm_movelh_ps(ab01, cd01);
    channel[1] = _mm_movehl_ps(cd01, ab01);
    channel[2] = _mm_movelh_ps(ab23, cd23);
    channel[3] = _mm_movehl_ps(cd23, ab23);
}

template <int Channels>
inline void transposedChannels(const float* pixels, __m128 (&channel)[4]) {
    transposed(_mm_loadu_ps(pixels), _mm_loadu_ps(pixels + Channels), _mm_loadu_ps(pixels + 2 * Channels),
               _mm_loadu_ps(pixels + 3 * Channels), channel);
}

// Pixels `first` and `first + 1` as eight 16-bit values, four to a pixel.
template <int Channels>
inline __m128i twoPixels(const std::uint16_t* pixels, int first) {
    const std::uint16_t* pixel = pixels + first * Channels;
    if constexpr (Channels == 4) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
    } else {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel + Channels)));
    }
}

// Two registers of four-channel 16-bit values (pixels 0-1 and 2-3) widened to 32 bits, one
// register a channel.
inline void widenedChannels(__m128i pixels01, __m128i pixels23, __m128i (&channel)[4]) {
    const __m128i zero = _mm_setzero_si128();
    __m128 lanes[4];
    transposed(_mm_castsi128_ps(_mm_unpacklo_epi16(pixels01, zero)), _mm_castsi128_ps(_mm_unpackhi_epi16(pixels01, zero)),
               _mm_castsi128_ps(_mm_unpacklo_epi16(pixels23, zero)), _mm_castsi128_ps(_mm_unpackhi_epi16(pixels23, zero)),
               lanes);
    for (int k = 0; k < 4; ++k) {
        channel[k] = _mm_castps_si128(lanes[k]);
    }
}

template <int Bits>
inline __m128i floatCodesSse2(__m128 samples) {
    constexpr double top = (1u << Bits) - 1;
    const DoublePair low{_mm_cvtps_pd(samples)};
    const DoublePair high{_mm_cvtps_pd(_mm_movehl_ps(samples, samples))};
    return _mm_unpacklo_epi64(clampedCodeLanes(low * top, top), clampedCodeLanes(high * top, top));
}

template <int Channels, int Bits, int C0, int C1, int C2>
inline QuadCodes quadCodesSse2(const float* pixels) {
    __m128 channel[4];
    transposedChannels<Channels>(pixels, channel);
    return {floatCodesSse2<Bits>(channel[C0]), floatCodesSse2<Bits>(channel[C1]), floatCodesSse2<Bits>(channel[C2])};
}

// Sixteen-bit samples of full scale 65535: ((x * multiplier) >> 16 + offset) >> shift, in 16-bit
// lanes. For every x it is the code of the per-sample form (x / 65535 * full scale, clamped,
// + 0.5, truncated); the constants are the first such found by trying them all against that form,
// and the every-code tests hold all 65536 codes of each channel to the reference.
template <int Bits>
struct SixteenBitCodeForm;
template <>
struct SixteenBitCodeForm<10> {
    static constexpr int multiplier = 65473;
    static constexpr int offset = 32;
    static constexpr int shift = 6;
};
template <>
struct SixteenBitCodeForm<12> {
    static constexpr int multiplier = 65521;
    static constexpr int offset = 8;
    static constexpr int shift = 4;
};

template <int Bits>
inline __m128i sixteenBitCodes(__m128i samples) {
    using Form = SixteenBitCodeForm<Bits>;
    const __m128i high = _mm_mulhi_epu16(samples, _mm_set1_epi16(static_cast<short>(Form::multiplier)));
    return _mm_srli_epi16(_mm_add_epi16(high, _mm_set1_epi16(Form::offset)), Form::shift);
}

// Codes for every channel first, alpha included (in 16-bit lanes it costs nothing more), then
// widened.
template <int Channels, int Bits, int C0, int C1, int C2>
inline QuadCodes quadCodesSse2(const std::uint16_t* pixels) {
    __m128i channel[4];
    widenedChannels(sixteenBitCodes<Bits>(twoPixels<Channels>(pixels, 0)),
                    sixteenBitCodes<Bits>(twoPixels<Channels>(pixels, 2)), channel);
    return {channel[C0], channel[C1], channel[C2]};
}

#ifdef FRAMLITH_AVX2_KERNELS
// Channel `C` of four three-channel pixels, widened to 32-bit lanes, from the codes of their
// twelve 16-bit samples: samples 0-7 in `low`, 8-11 in `high`.
template <int C>
FRAMLITH_AVX2_INLINE __m128i gatheredChannel(__m128i low, __m128i high) {
    constexpr char z = -128;
    if constexpr (C == 0) {
        return _mm_or_si128(_mm_shuffle_epi8(low, _mm_setr_epi8(0, 1, z, z, 6, 7, z, z, 12, 13, z, z, z, z, z, z)),
                            _mm_shuffle_epi8(high, _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, 2, 3, z, z)));
    } else if constexpr (C == 1) {
        return _mm_or_si128(_mm_shuffle_epi8(low, _mm_setr_epi8(2, 3, z, z, 8, 9, z, z, 14, 15, z, z, z, z, z, z)),
                            _mm_shuffle_epi8(high, _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, 4, 5, z, z)));
    } else {
        return _mm_or_si128(_mm_shuffle_epi8(low, _mm_setr_epi8(4, 5, z, z, 10, 11, z, z, z, z, z, z, z, z, z, z)),
                            _mm_shuffle_epi8(high, _mm_setr_epi8(z, z, z, z, z, z, z, z, 0, 1, z, z, 6, 7, z, z)));
    }
}

// Four-channel pixels: no wider form pays for three integer operations per eight samples.
// Three-channel pixels: the group's 24 bytes in two loads and each channel gathered by two byte
// shuffles, instead of four loads and a transpose.
template <int Channels, int Bits, int C0, int C1, int C2>
FRAMLITH_AVX2_INLINE QuadCodes quadCodesAvx2(const std::uint16_t* pixels) {
    if constexpr (Channels == 3) {
        const __m128i low = sixteenBitCodes<Bits>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)));
        const __m128i high = sixteenBitCodes<Bits>(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + 8)));
        return {gatheredChannel<C0>(low, high), gatheredChannel<C1>(low, high), gatheredChannel<C2>(low, high)};
    } else {
        return quadCodesSse2<Channels, Bits, C0, C1, C2>(pixels);
    }
}

// floatCodesSse2 with the four lanes in one register: the same operations in the same order.
template <int Bits>
FRAMLITH_AVX2_INLINE __m128i floatCodesAvx2(__m128 samples) {
    const __m256d top = _mm256_set1_pd((1u << Bits) - 1);
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtps_pd(samples), top);
    const __m256d clamped = _mm256_min_pd(_mm256_max_pd(scaled, _mm256_setzero_pd()), top);
    return _mm256_cvttpd_epi32(_mm256_add_pd(clamped, _mm256_set1_pd(0.5)));
}

template <int Channels, int Bits, int C0, int C1, int C2>
FRAMLITH_AVX2_INLINE QuadCodes quadCodesAvx2(const float* pixels) {
    __m128 channel[4];
    transposedChannels<Channels>(pixels, channel);
    return {floatCodesAvx2<Bits>(channel[C0]), floatCodesAvx2<Bits>(channel[C1]), floatCodesAvx2<Bits>(channel[C2])};
}
#endif

#endif

}  // namespace Framlith
