#pragma once

#include <algorithm>
#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// The largest code a container of `depth` holds: 255, 65535, or 0 for float (no integer range).
inline int containerMaximum(int depth) { return depth == CV_8U ? 255 : depth == CV_16U ? 65535 : 0; }

// The top code of samples of `fullScale` kept in a container of `depth` (10- and 12-bit samples
// live in 16-bit containers); 0 for float.
inline int codeLimit(int depth, double fullScale) {
    return std::min(containerMaximum(depth), static_cast<int>(fullScale));
}

// Calls `kernel(input, output)` with the pointers typed as samples of `depth`: 8-bit, 16-bit or
// (any other depth) float.
template <typename Source, typename Kernel>
void withDestinationType(const Source* input, int depth, void* output, const Kernel& kernel) {
    switch (depth) {
    case CV_8U:
        kernel(input, static_cast<std::uint8_t*>(output));
        break;
    case CV_16U:
        kernel(input, static_cast<std::uint16_t*>(output));
        break;
    default:
        kernel(input, static_cast<float*>(output));
        break;
    }
}

// The same for 8-bit (CV_8U) or else 16-bit codes at `input`.
template <typename Kernel>
void withCodeTypes(int sourceDepth, const void* input, int depth, void* output, const Kernel& kernel) {
    if (sourceDepth == CV_8U) {
        withDestinationType(static_cast<const std::uint8_t*>(input), depth, output, kernel);
    } else {
        withDestinationType(static_cast<const std::uint16_t*>(input), depth, output, kernel);
    }
}

}  // namespace Framlith
