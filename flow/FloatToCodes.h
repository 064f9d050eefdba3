#pragma once

#include "framlith/flow/BitDepthTable.h"

namespace Framlith {

// Float samples into 8- or 16-bit codes for one row of the bit-depth table, in the steps and float
// arithmetic of OpenCV's whole-frame conversion: NaN becomes 0, every other value stops within
// [0, full scale / scale] (past the int range convertTo's rounding would give INT_MIN, then 0),
// then value x scale rounds half to even and saturates, and finally stops at the destination's
// full scale. Every sample takes the same vector path (a short tail goes through it from a padded
// copy).
class FloatToCodes {
public:
    FloatToCodes(const BitDepthConversion& conversion, double fullScale);

    void convertRow(const float* input, void* output, int count) const;

private:
    float top_;
    float scale_;
    int fullScale_;
    int depth_;
};

}  // namespace Framlith
