#pragma once

#include <cstdint>

namespace Tolvane {

// Frame sizes come from files: refuses negative rows or columns ("Invalid frame size ").
void checkFrameSize(int rows, int cols);

// rows x cols elements of elementSize bytes, refusing a count that does not fit 64 bits
// ("Frame byte count overflows: "), so that no later comparison or allocation sees a wrapped number.
std::uint64_t frameByteCount(std::uint64_t rows, std::uint64_t cols, std::uint64_t elementSize);

}  // namespace Tolvane
