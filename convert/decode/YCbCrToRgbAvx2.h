#pragma once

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

// Channel k is (Y + cb[k]) + cr[k], clamped by the float rule (the same maxpd/minpd operand
// orders as the SSE2 store) and rounded to float.
FRAMLITH_AVX2_INLINE __m128 clampedToFloat(__m256d channels) {
    return _mm256_cvtpd_ps(_mm256_min_pd(_mm256_max_pd(channels, _mm256_setzero_pd()), _mm256_set1_pd(1.0)));
}

FRAMLITH_AVX2_INLINE __m256d rgbFromYCbCr(double luma, const WideChroma& chroma) {
    return _mm256_add_pd(_mm256_add_pd(_mm256_set1_pd(luma), chroma.cb), chroma.cr);
}

FRAMLITH_AVX2_INLINE __m128 floatPixel(double luma, const WideChroma& chroma) {
    return clampedToFloat(rgbFromYCbCr(luma, chroma));
}

// As floatPixel, with channel 3 the alpha fraction instead of its sum.
FRAMLITH_AVX2_INLINE __m128 floatPixelWithAlpha(double luma, double alpha, const WideChroma& chroma) {
    return clampedToFloat(_mm256_blend_pd(rgbFromYCbCr(luma, chroma), _mm256_set1_pd(alpha), 0b1000));
}

// Two neighbouring 4-channel float pixels in one store.
FRAMLITH_AVX2_INLINE void storePixelPair(float* pixels, __m128 left, __m128 right) {
    _mm256_storeu_ps(pixels, _mm256_set_m128(right, left));
}

}  // namespace Framlith

#endif
