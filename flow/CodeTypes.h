#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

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
