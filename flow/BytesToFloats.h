#pragma once

#include <cstdint>

namespace Framlith {

// output[k] = float(input[k]) x factor, a single float multiplication per sample. Every sample
// takes the same vector path (a short tail goes through it from a padded copy), so one check over
// all 256 codes proves the whole row.
void scaleBytesToFloats(const std::uint8_t* input, float* output, int count, float factor);

}  // namespace Framlith
