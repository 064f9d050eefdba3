#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include <opencv2/core.hpp>

#include "framlith/frame/CpuFeatures.h"

#if defined(__GNUC__) || defined(__clang__)
#define FRAMLITH_SIMD_STEP_INLINE __attribute__((always_inline)) inline
#else
#define FRAMLITH_SIMD_STEP_INLINE inline
#endif

namespace Framlith {

// Sixteen samples a step for the bit-depth kernels: loaded as floats, and floats stored as float
// samples or as codes (rounded half to even as cvRound, saturated to the container, then stopped
// at `limit`), as OpenCV's conversion does element by element.
constexpr int simdSamples = 16;

#ifdef FRAMLITH_SSE2_KERNELS
using FloatQuads = __m128[4];

template <typename Source>
void loadAsFloats(const Source* input, FloatQuads& quads) {
    if constexpr (std::is_same_v<Source, float>) {
        for (int q = 0; q < 4; ++q) {
            quads[q] = _mm_loadu_ps(input + 4 * q);
        }
    } else {
        const __m128i zero = _mm_setzero_si128();
        __m128i words[2];
        if constexpr (sizeof(Source) == 1) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input));
            words[0] = _mm_unpacklo_epi8(bytes, zero);
            words[1] = _mm_unpackhi_epi8(bytes, zero);
        } else {
            words[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input));
            words[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input + 8));
        }
        for (int w = 0; w < 2; ++w) {
            quads[2 * w] = _mm_cvtepi32_ps(_mm_unpacklo_epi16(words[w], zero));
            quads[2 * w + 1] = _mm_cvtepi32_ps(_mm_unpackhi_epi16(words[w], zero));
        }
    }
}

template <typename Destination>
void storeFloats(const FloatQuads& quads, Destination* output, int limit) {
    if constexpr (std::is_same_v<Destination, float>) {
        for (int q = 0; q < 4; ++q) {
            _mm_storeu_ps(output + 4 * q, quads[q]);
        }
    } else {
        __m128i rounded[4];
        for (int q = 0; q < 4; ++q) {
            rounded[q] = _mm_cvtps_epi32(quads[q]);
        }
        if constexpr (sizeof(Destination) == 1) {
            // Signed then unsigned saturation: each int32 clamped to 0..255.
            const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded[0], rounded[1]), _mm_packs_epi32(rounded[2], rounded[3]));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(output),
                             _mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit))));
        } else {
            // Biased by -32768, signed saturation clamps each int32 to 0..65535 (cvtps gives INT_MIN
            // past the int range, which the bias would wrap: only values within it come here).
            const __m128i bias = _mm_set1_epi32(32768);
            const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
            const __m128i top = _mm_set1_epi16(static_cast<short>(limit - 32768));
            for (int half = 0; half < 2; ++half) {
                const __m128i biased = _mm_packs_epi32(_mm_sub_epi32(rounded[2 * half], bias),
                                                       _mm_sub_epi32(rounded[2 * half + 1], bias));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(output + 8 * half),
                                 _mm_xor_si128(_mm_min_epi16(biased, top), flip));
            }
        }
    }
}
#else
using FloatQuads = float[simdSamples];

template <typename Source>
void loadAsFloats(const Source* input, FloatQuads& quads) {
    for (int k = 0; k < simdSamples; ++k) {
        quads[k] = static_cast<float>(input[k]);
    }
}

template <typename Destination>
void storeFloats(const FloatQuads& quads, Destination* output, int limit) {
    for (int k = 0; k < simdSamples; ++k) {
        if constexpr (std::is_same_v<Destination, float>) {
            output[k] = quads[k];
        } else {
            output[k] = std::min(cv::saturate_cast<Destination>(cvRound(quads[k])), static_cast<Destination>(limit));
        }
    }
}
#endif

// `step(input, output)` over whole steps of `samples` samples of a row, then over the tail through
// padded copies, so that every sample takes the same path. Always inlined, so that a step of a
// wider instruction set inlines into its caller of that set.
template <int samples = simdSamples, typename Source, typename Destination, typename Step>
FRAMLITH_SIMD_STEP_INLINE void forEachSimdStep(const Source* input, Destination* output, int count, const Step& step) {
    int k = 0;
    for (; k + samples <= count; k += samples) {
        step(input + k, output + k);
    }
    if (k < count) {
        Source sources[samples] = {};
        Destination destinations[samples];
        std::copy(input + k, input + count, sources);
        step(sources, destinations);
        std::copy(destinations, destinations + (count - k), output + k);
    }
}

}  // namespace Framlith
