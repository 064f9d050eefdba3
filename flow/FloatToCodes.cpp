#include "flow/FloatToCodes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <opencv2/core.hpp>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace Framlith {

namespace {

constexpr int chunk = 16;

int containerMaximum(int depth) { return depth == CV_8U ? 255 : 65535; }

#if defined(__SSE2__) || defined(_M_X64)
// Four floats bounded, scaled and rounded to int32 (the default rounding mode: half to even).
// maxps gives its second operand when the first is NaN: NaN becomes 0 on the way.
inline __m128i roundedQuad(const float* input, __m128 top, __m128 scale) {
    const __m128 x = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(input), _mm_setzero_ps()), top);
    return _mm_cvtps_epi32(_mm_mul_ps(x, scale));
}
#endif

template <typename Code>
void convertChunk(const float* input, Code* output, float top, float scale, int fullScale) {
#if defined(__SSE2__) || defined(_M_X64)
    const __m128 topVector = _mm_set1_ps(top);
    const __m128 scaleVector = _mm_set1_ps(scale);
    const __m128i q0 = roundedQuad(input, topVector, scaleVector);
    const __m128i q1 = roundedQuad(input + 4, topVector, scaleVector);
    const __m128i q2 = roundedQuad(input + 8, topVector, scaleVector);
    const __m128i q3 = roundedQuad(input + 12, topVector, scaleVector);
    if constexpr (sizeof(Code) == 1) {
        // Signed then unsigned saturation: the int32 clamped to 0..255.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q0, q1), _mm_packs_epi32(q2, q3));
        const __m128i limited = _mm_min_epu8(bytes, _mm_set1_epi8(static_cast<char>(fullScale)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output), limited);
    } else {
        // Biased by -32768, signed saturation clamps the int32 to 0..65535.
        const __m128i bias = _mm_set1_epi32(32768);
        const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
        const __m128i limit = _mm_set1_epi16(static_cast<short>(fullScale - 32768));
        const __m128i low = _mm_packs_epi32(_mm_sub_epi32(q0, bias), _mm_sub_epi32(q1, bias));
        const __m128i high = _mm_packs_epi32(_mm_sub_epi32(q2, bias), _mm_sub_epi32(q3, bias));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output), _mm_xor_si128(_mm_min_epi16(low, limit), flip));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(output + 8), _mm_xor_si128(_mm_min_epi16(high, limit), flip));
    }
#else
    for (int k = 0; k < chunk; ++k) {
        const float x = input[k] == input[k] ? std::min(std::max(input[k], 0.0f), top) : 0.0f;
        output[k] = static_cast<Code>(std::min(cv::saturate_cast<Code>(cvRound(x * scale)), static_cast<Code>(fullScale)));
    }
#endif
}

template <typename Code>
void convertCodes(const float* input, Code* output, int count, float top, float scale, int fullScale) {
    int k = 0;
    for (; k + chunk <= count; k += chunk) {
        convertChunk(input + k, output + k, top, scale, fullScale);
    }
    if (k < count) {
        float floats[chunk] = {};
        Code codes[chunk];
        std::memcpy(floats, input + k, (count - k) * sizeof(float));
        convertChunk(floats, codes, top, scale, fullScale);
        std::memcpy(output + k, codes, (count - k) * sizeof(Code));
    }
}

}  // namespace

FloatToCodes::FloatToCodes(const BitDepthConversion& conversion, double fullScale)
    : top_(static_cast<float>(fullScale / conversion.scale)),
      scale_(static_cast<float>(conversion.scale)),
      fullScale_(std::min(static_cast<int>(fullScale), containerMaximum(conversion.depth))),
      depth_(conversion.depth) {
    if (depth_ != CV_8U && depth_ != CV_16U)
        throw std::logic_error("Float samples become 8- or 16-bit codes");
}

void FloatToCodes::convertRow(const float* input, void* output, int count) const {
    if (depth_ == CV_8U) {
        convertCodes(input, static_cast<std::uint8_t*>(output), count, top_, scale_, fullScale_);
    } else {
        convertCodes(input, static_cast<std::uint16_t*>(output), count, top_, scale_, fullScale_);
    }
}

}  // namespace Framlith
