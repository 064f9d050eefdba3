/*
 * Converts a row of float samples into 8- or 16-bit codes. Each value is clamped to [0, top],
 * multiplied by the row's scale, and stored with a final limit. The constructor fixes top, scale
 * and limit from the conversion and the full scale. convertRow picks the output type from the
 * stored depth and runs the shared vector kernel over the row.
 */
#include "framlith/flow/FloatToCodes.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "framlith/flow/CodeTypes.h"
#include "framlith/flow/SimdSamples.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

namespace {

template <typename Code>
void convertCodes(const float* input, Code* output, int count, float top, float scale, int limit) {
    forEachSimdStep(input, output, count, [top, scale, limit](const float* from, Code* to) {
        FloatQuads quads;
        loadAsFloats(from, quads);
#ifdef FRAMLITH_SSE2_KERNELS
        // maxps gives its second operand when the first is NaN: NaN becomes 0 on the way.
        for (auto& quad : quads) {
            // Clamps before scaling. With scale 255 and full scale 255, top is 1, so 1.5 becomes
            // 255 and -0.2 becomes 0.
            quad = _mm_mul_ps(_mm_min_ps(_mm_max_ps(quad, _mm_setzero_ps()), _mm_set1_ps(top)), _mm_set1_ps(scale));
        }
#else
        for (auto& sample : quads) {
            // sample == sample is false only for NaN, which becomes 0 here just as it does on the
            // SSE path.
            sample = (sample == sample ? std::min(std::max(sample, 0.0f), top) : 0.0f) * scale;
        }
#endif
        storeFloats(quads, to, limit);
    });
}

}  // namespace

FloatToCodes::FloatToCodes(const BitDepthConversion& conversion, double fullScale)
    : top_(static_cast<float>(fullScale / conversion.scale)),
      scale_(static_cast<float>(conversion.scale)),
      fullScale_(codeLimit(conversion.depth, fullScale)),
      depth_(conversion.depth) {
    // Float destinations are refused here, so convertRow needs only the two integer branches.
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
