/*
 * Implements the AVX2 form of the scaled-code row. Each step widens 32 codes into four eight-lane
 * int32 vectors, converts and multiplies them as floats, then stores floats or packs them back to
 * 8- or 16-bit codes with the SSE2 step's rounding, saturation and limit. withCodeTypes picks the
 * types from the depths. When the AVX2 kernels are not built, scaleCodesRowAvx2 does nothing.
 */
#include "framlith/flow/ScaledCodesAvx2.h"

#include <cstdint>
#include <type_traits>

#include <opencv2/core.hpp>

#include "framlith/flow/CodeTypes.h"
#include "framlith/flow/SimdSamples.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_AVX2_KERNELS

namespace {

constexpr int avx2Samples = 32;

using FloatOctets = __m256[4];

template <typename Source>
FRAMLITH_AVX2_INLINE __m256i widenEight(const Source* input) {
    // Eight bytes come through a 64-bit load, or eight 16-bit words through a 128-bit load, and
    // are zero-extended to int32.
    if constexpr (sizeof(Source) == 1) {
        return _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(input)));
    } else {
        return _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(input)));
    }
}

// Rounded as cvtps does (half to even), then saturated and stopped at `limit`
// as in the SSE2 step.
template <typename Destination>
FRAMLITH_AVX2_INLINE void storeOctets(const FloatOctets& octets, Destination* output, int limit) {
    if constexpr (std::is_same_v<Destination, float>) {
        for (int o = 0; o < 4; ++o) {
            _mm256_storeu_ps(output + 8 * o, octets[o]);
        }
    } else {
        __m256i rounded[4];
        for (int o = 0; o < 4; ++o) {
            rounded[o] = _mm256_cvtps_epi32(octets[o]);
        }
        if constexpr (sizeof(Destination) == 1) {
            // The in-lane packs interleave the octets' halves; one cross-lane permute
            // restores order.
            const __m256i words01 = _mm256_packs_epi32(rounded[0], rounded[1]);
            const __m256i words23 = _mm256_packs_epi32(rounded[2], rounded[3]);
            // The packs work within 128-bit lanes, so dword k holds four bytes of octet k%4: its
            // low half for k<4 and its high half otherwise. Picking 0,4,1,5,2,6,3,7 puts the 32
            // bytes in order.
            const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(words01, words23),
                                                              _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(output),
                                _mm256_min_epu8(bytes, _mm256_set1_epi8(static_cast<char>(limit))));
        } else {
            // Biased into the signed range as in the SSE2 step; the permute undoes
            // the in-lane pack.
            const __m256i bias = _mm256_set1_epi32(32768);
            const __m256i flip = _mm256_set1_epi16(static_cast<short>(0x8000));
            // Example: 70000 biased is 37232 and packs to 32767. With limit 4095, top is -28673,
            // the min keeps that, and the flip gives 4095. A negative value packs to -32768 and
            // flips to 0.
            const __m256i top = _mm256_set1_epi16(static_cast<short>(limit - 32768));
            for (int half = 0; half < 2; ++half) {
                // The pack leaves the quarters holding the first octet's low half, the second's
                // low half, then their high halves; 0xD8 selects quarters 0, 2, 1, 3.
                const __m256i biased =
                    _mm256_permute4x64_epi64(_mm256_packs_epi32(_mm256_sub_epi32(rounded[2 * half], bias),
                                                                _mm256_sub_epi32(rounded[2 * half + 1], bias)),
                                             0xD8);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(output + 16 * half),
                                    _mm256_xor_si256(_mm256_min_epi16(biased, top), flip));
            }
        }
    }
}

// Codes widened to int32, converted and multiplied as in the SSE2 step, eight a
// vector.
template <typename Source, typename Destination>
struct ScaleStep {
    float factor;
    int limit;

    FRAMLITH_AVX2_KERNEL void operator()(const Source* from, Destination* to) const {
        FloatOctets octets;
        for (int o = 0; o < 4; ++o) {
            // The factor is applied by a plain multiply after the int-to-float conversion, with no
            // fused multiply-add, so rounding matches the baseline step.
            octets[o] = _mm256_mul_ps(_mm256_cvtepi32_ps(widenEight(from + 8 * o)), _mm256_set1_ps(factor));
        }
        storeOctets(octets, to, limit);
    }
};

template <typename Source, typename Destination>
FRAMLITH_AVX2_KERNEL void scaleRow(const Source* input, Destination* output, int count, float factor, int limit) {
    forEachSimdStep<avx2Samples>(input, output, count, ScaleStep<Source, Destination>{factor, limit});
}

}  // namespace

void scaleCodesRowAvx2(int sourceDepth, const void* input, int depth, void* output, int count, float factor,
                       int limit) {
    withCodeTypes(sourceDepth, input, depth, output,
                  [&](const auto* from, auto* to) { scaleRow(from, to, count, factor, limit); });
}

#else

void scaleCodesRowAvx2(int, const void*, int, void*, int, float, int) {}

#endif

}  // namespace Framlith
