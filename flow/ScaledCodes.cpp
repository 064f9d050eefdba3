/*
 * Scales a row of 8- or 16-bit codes by one float factor into floats or 8- or 16-bit codes. The
 * constructor fixes and checks the depths. convertRow picks, row by row, either the AVX2 kernel or
 * the baseline step, which forEachSimdStep runs sixteen samples at a time: load as floats,
 * multiply, store.
 */
#include "framlith/flow/ScaledCodes.h"

#include <cstdint>
#include <stdexcept>

#include "framlith/flow/CodeTypes.h"
#include "framlith/flow/ScaledCodesAvx2.h"
#include "framlith/flow/SimdSamples.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

namespace {

template <typename Source, typename Destination>
void scaleRow(const Source* input, Destination* output, int count, float factor, int limit) {
    // Example: 8-bit code 200 with factor 2.0 gives 400.0, which an 8-bit store saturates to 255
    // and then caps at limit.
    forEachSimdStep(input, output, count, [factor, limit](const Source* from, Destination* to) {
        FloatQuads quads;
        loadAsFloats(from, quads);
#ifdef FRAMLITH_SSE2_KERNELS
        for (auto& quad : quads) {
            quad = _mm_mul_ps(quad, _mm_set1_ps(factor));
        }
#else
        for (auto& sample : quads) {
            sample *= factor;
        }
#endif
        storeFloats(quads, to, limit);
    });
}

}  // namespace

ScaledCodes::ScaledCodes(int sourceDepth, int depth, float factor, int limit)
    : sourceDepth_(sourceDepth), depth_(depth), factor_(factor), limit_(limit) {
    // A depth outside these sets throws before any row is converted.
    if (sourceDepth != CV_8U && sourceDepth != CV_16U)
        throw std::logic_error("Scaled codes come from 8- or 16-bit sources");
    if (depth != CV_8U && depth != CV_16U && depth != CV_32F)
        throw std::logic_error("Scaled codes give 8-bit, 16-bit or float samples");
}

void ScaledCodes::convertRow(const void* input, void* output, int count) const {
    // Asked at each row: the converters are made once and kept for the process.
    if (hasAvx2()) {
        scaleCodesRowAvx2(sourceDepth_, input, depth_, output, count, factor_, limit_);
        return;
    }
    withCodeTypes(sourceDepth_, input, depth_, output,
                  [&](const auto* from, auto* to) { scaleRow(from, to, count, factor_, limit_); });
}

}  // namespace Framlith
