#pragma once

#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

// 10- and 12-bit codes c (one per 16-bit lane) into the 16-bit codes round(c x 65535 / (2^n - 1)),
// the values the double arithmetic of the scalar path gives: c x 65535 / 1023 = 64c + 63c/1023
// and c x 65535 / 4095 = 16c + c/273, where no code lands on a half. The remaining fraction is
// rounded by a multiply-high by a rounded-up reciprocal; the tests check every code.
#ifdef FRAMLITH_SSE2_KERNELS
// round(63c / 1023) = floor((21c + 170) / 341) = (21c + 170) x 24601 >> 23 for c < 1024.
inline __m128i sixteenBitFromTenBit(__m128i c) {
    const __m128i numerator = _mm_add_epi16(_mm_mullo_epi16(c, _mm_set1_epi16(21)), _mm_set1_epi16(170));
    const __m128i fraction = _mm_srli_epi16(_mm_mulhi_epu16(numerator, _mm_set1_epi16(24601)), 7);
    return _mm_add_epi16(_mm_slli_epi16(c, 6), fraction);
}

// round(c / 273) = floor((c + 136) / 273) = (c + 136) x 3841 >> 20 for c < 4096.
inline __m128i sixteenBitFromTwelveBit(__m128i c) {
    const __m128i fraction =
        _mm_srli_epi16(_mm_mulhi_epu16(_mm_add_epi16(c, _mm_set1_epi16(136)), _mm_set1_epi16(3841)), 4);
    return _mm_add_epi16(_mm_slli_epi16(c, 4), fraction);
}
#endif

#ifdef FRAMLITH_AVX2_KERNELS
FRAMLITH_AVX2_INLINE __m256i sixteenBitFromTenBit(__m256i c) {
    const __m256i numerator = _mm256_add_epi16(_mm256_mullo_epi16(c, _mm256_set1_epi16(21)), _mm256_set1_epi16(170));
    const __m256i fraction = _mm256_srli_epi16(_mm256_mulhi_epu16(numerator, _mm256_set1_epi16(24601)), 7);
    return _mm256_add_epi16(_mm256_slli_epi16(c, 6), fraction);
}

FRAMLITH_AVX2_INLINE __m256i sixteenBitFromTwelveBit(__m256i c) {
    const __m256i fraction = _mm256_srli_epi16(
        _mm256_mulhi_epu16(_mm256_add_epi16(c, _mm256_set1_epi16(136)), _mm256_set1_epi16(3841)), 4);
    return _mm256_add_epi16(_mm256_slli_epi16(c, 4), fraction);
}
#endif

}  // namespace Framlith
