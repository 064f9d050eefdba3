#pragma once

#include <cstdint>
#include <type_traits>

#include "convert/decode/YCbCrToRgb.h"

// AVX2 kernels for run-time dispatch: only functions marked FRAMLITH_AVX2 use AVX2, so the
// translation unit stays baseline. Windows is left out: its compilers do not align the stack for
// spilled 32-byte registers.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#include <immintrin.h>
#define FRAMLITH_DECODE_AVX2 1
#define FRAMLITH_AVX2 __attribute__((target("avx2")))
#define FRAMLITH_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline

namespace Framlith {

// The chroma lanes of one block, one whole pixel a register.
struct WideChroma {
    __m256d cb;
    __m256d cr;
};

FRAMLITH_AVX2_INLINE WideChroma wideChroma(const ChannelLanes& cb, const ChannelLanes& cr) {
    return {_mm256_load_pd(cb.lane), _mm256_load_pd(cr.lane)};
}

// Channel k of a pixel: (Y + cb[k]) + cr[k].
FRAMLITH_AVX2_INLINE __m256d rgbFromYCbCr(double luma, const WideChroma& chroma) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(luma), chroma.cb), chroma.cr);
}

// Channel 3 replaced by the alpha fraction.
FRAMLITH_AVX2_INLINE __m256d withAlpha(__m256d channels, double alpha) {
    return _mm256_blend_pd(channels, _mm256_set1_pd(alpha), 0b1000);
}

// The codes of one pixel by the integer rule: scaled, clamped, then x + 0.5 truncated.
template <typename Layout>
FRAMLITH_AVX2_INLINE __m128i integerCodes(__m256d channels) {
    const __m256d scale = _mm256_set1_pd(Layout::fullScale);
    const __m256d clamped = _mm256_min_pd(_mm256_max_pd(_mm256_mul_pd(channels, scale), _mm256_setzero_pd()), scale);
    return _mm256_cvttpd_epi32(_mm256_add_pd(clamped, _mm256_set1_pd(0.5)));
}

// Stores two neighbouring 4-channel pixels by the layout's rule, with the maxpd/minpd operand
// orders of the SSE2 store, in one store.
template <typename Layout>
FRAMLITH_AVX2_INLINE void storePixelPair(typename Layout::Sample* pixels, __m256d left, __m256d right) {
    using Sample = typename Layout::Sample;
    static_assert(Layout::channels == 4, "whole pixels a register");
    if constexpr (std::is_same_v<Sample, float>) {
        const __m256d zero = _mm256_setzero_pd();
        const __m256d one = _mm256_set1_pd(1.0);
        const __m128 low = _mm256_cvtpd_ps(_mm256_min_pd(_mm256_max_pd(left, zero), one));
        const __m128 high = _mm256_cvtpd_ps(_mm256_min_pd(_mm256_max_pd(right, zero), one));
        _mm256_storeu_ps(pixels, _mm256_set_m128(high, low));
    } else {
        // Every code is within [0, 65535], where the unsigned packs keep it.
        const __m128i words = _mm_packus_epi32(integerCodes<Layout>(left), integerCodes<Layout>(right));
        if constexpr (std::is_same_v<Sample, std::uint16_t>) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), words);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(words, words));
        }
    }
}

}  // namespace Framlith

#endif
