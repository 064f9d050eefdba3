/*
 * Checks frame dimensions read from files and computes a frame's byte count, throwing
 * std::runtime_error for negative sizes or for a count that does not fit 64 bits.
 */
#include "MediaPipeline/FrameSize.h"

#include <stdexcept>
#include <string>

namespace Tolvane {

void checkFrameSize(int rows, int cols) {
    if (rows < 0 || cols < 0)
        throw std::runtime_error("Invalid frame size " + std::to_string(rows) + "x" + std::to_string(cols));
}

std::uint64_t frameByteCount(std::uint64_t rows, std::uint64_t cols, std::uint64_t elementSize) {
    std::uint64_t elements = 0;
    std::uint64_t bytes = 0;
    // Each product is checked on its own: rows 2^32 by cols 2^32 already overflows, so elementSize
    // never multiplies a wrapped count.
    if (__builtin_mul_overflow(rows, cols, &elements) || __builtin_mul_overflow(elements, elementSize, &bytes))
        throw std::runtime_error("Frame byte count overflows: " + std::to_string(rows) + "x" + std::to_string(cols) +
                                 "x" + std::to_string(elementSize));
    return bytes;
}

}  // namespace Tolvane
