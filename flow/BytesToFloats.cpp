/*
 * Converts byte samples to scaled floats sixteen at a time, with SSE2 when the compiler targets it
 * and a scalar loop otherwise. A partial last group is padded in a stack buffer so it goes through
 * the same code.
 */
#include "flow/BytesToFloats.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace Framlith {

namespace {

constexpr int chunk = 16;

void scaleChunk(const std::uint8_t* input, float* output, float factor) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i zero = _mm_setzero_si128();
    const __m128 scale = _mm_set1_ps(factor);
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input));
    // Zero-extends to 16 and then 32 bits before the int-to-float conversion, so codes 0 to 255
    // stay unsigned.
    const __m128i low = _mm_unpacklo_epi8(bytes, zero);
    const __m128i high = _mm_unpackhi_epi8(bytes, zero);
    _mm_storeu_ps(output, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(low, zero)), scale));
    _mm_storeu_ps(output + 4, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(low, zero)), scale));
    _mm_storeu_ps(output + 8, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpacklo_epi16(high, zero)), scale));
    _mm_storeu_ps(output + 12, _mm_mul_ps(_mm_cvtepi32_ps(_mm_unpackhi_epi16(high, zero)), scale));
#else
    for (int k = 0; k < chunk; ++k) {
        output[k] = static_cast<float>(input[k]) * factor;
    }
#endif
}

}  // namespace

void scaleBytesToFloats(const std::uint8_t* input, float* output, int count, float factor) {
    int k = 0;
    // With count 37 this covers samples 0 to 31 in two chunks; a count of zero or below does
    // nothing.
    for (; k + chunk <= count; k += chunk) {
        scaleChunk(input + k, output + k, factor);
    }
    if (k < count) {
        // Only count - k bytes are read in and count - k floats written out, so no access goes
        // past count; count 37 copies 5.
        std::uint8_t bytes[chunk] = {};
        float floats[chunk];
        std::memcpy(bytes, input + k, count - k);
        scaleChunk(bytes, floats, factor);
        std::memcpy(output + k, floats, (count - k) * sizeof(float));
    }
}

}  // namespace Framlith
