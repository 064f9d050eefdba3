#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framlith/convert/decode/YCbCrToRgb.h"
#include "framlith/frame/CpuFeatures.h"

// The AVX2 steps of the 4:2:x decoders' row kernels (YCbCrRowsAvx2.h).
#ifdef FRAMLITH_AVX2_KERNELS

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

// The first three codes of each of the two pixels in `codes`, side by side in its low bytes:
// bytes 0-5 of each 16-bit code for `bytesPerCode` 2, bytes 0-2 of each 8-bit one for 1.
template <int bytesPerCode>
FRAMLITH_AVX2_INLINE __m128i dropFourthCodes(__m128i codes) {
    if constexpr (bytesPerCode == 2) {
        return _mm_shuffle_epi8(codes, _mm_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1));
    } else {
        return _mm_shuffle_epi8(codes, _mm_setr_epi8(0, 1, 2, 4, 5, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
    }
}

// Stores two neighbouring pixels by the layout's rule, with the maxpd/minpd operand orders of the
// SSE2 store; 3-channel pairs drop the fourth lanes, which hold Y.
template <typename Layout>
FRAMLITH_AVX2_INLINE void storePixelPair(typename Layout::Sample* pixels, __m256d left, __m256d right) {
    using Sample = typename Layout::Sample;
    constexpr int pairBytes = 2 * Layout::channels * static_cast<int>(sizeof(Sample));
    if constexpr (std::is_same_v<Sample, float>) {
        static_assert(Layout::channels == 4, "float pairs are whole registers");
        const __m256d zero = _mm256_setzero_pd();
        const __m256d one = _mm256_set1_pd(1.0);
        const __m128 low = _mm256_cvtpd_ps(_mm256_min_pd(_mm256_max_pd(left, zero), one));
        const __m128 high = _mm256_cvtpd_ps(_mm256_min_pd(_mm256_max_pd(right, zero), one));
        _mm256_storeu_ps(pixels, _mm256_set_m128(high, low));
    } else {
        // Every code is within [0, 65535], where the unsigned packs keep it.
        __m128i codes = _mm_packus_epi32(integerCodes<Layout>(left), integerCodes<Layout>(right));
        if constexpr (std::is_same_v<Sample, std::uint8_t>) {
            codes = _mm_packus_epi16(codes, codes);
        }
        if constexpr (Layout::channels == 3) {
            codes = dropFourthCodes<sizeof(Sample)>(codes);
        }
        if constexpr (pairBytes == 16) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), codes);
        } else {
            alignas(16) std::uint8_t bytes[16];
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), codes);
            std::memcpy(pixels, bytes, pairBytes);
        }
    }
}

}  // namespace Framlith

#endif
