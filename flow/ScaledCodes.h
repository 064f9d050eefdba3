#pragma once

namespace Framlith {

// Integer codes times one float factor, a single float multiplication a sample, stored as floats
// or as codes of `depth` (rounded, saturated, stopped at `limit`). Every sample takes the same
// vector path (a short tail goes through it from a padded copy), so one run over every code
// proves a whole frame, on either path (AVX2 when hasAvx2(): 32 samples a step, the same
// arithmetic).
class ScaledCodes {
public:
    ScaledCodes(int sourceDepth, int depth, float factor, int limit);

    // `count` samples of the source depth into `count` of the destination depth.
    void convertRow(const void* input, void* output, int count) const;

private:
    int sourceDepth_;
    int depth_;
    float factor_;
    int limit_;
};

}  // namespace Framlith
