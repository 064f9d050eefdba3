#pragma once

namespace Framlith {

// ScaledCodes' row, 32 samples a step with AVX2 in the same float arithmetic
// and rounding (a short tail goes through the same step from a padded copy):
// call only when hasAvx2().
void scaleCodesRowAvx2(int sourceDepth, const void* input, int depth, void* output, int count, float factor, int limit);

}  // namespace Framlith
