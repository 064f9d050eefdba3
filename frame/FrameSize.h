#pragma once

#include <cstdint>

#include "framlith/frame/FrameFormat.h"

namespace Tolvane {

// Frame sizes come from files: refuses negative rows or columns ("Invalid frame size ").
void checkFrameSize(int rows, int cols);

// rows x cols elements of elementSize bytes, refusing a count that does not fit 64 bits
// ("Frame byte count overflows: "), so that no later comparison or allocation sees a wrapped number.
std::uint64_t frameByteCount(std::uint64_t rows, std::uint64_t cols, std::uint64_t elementSize);

// Refuse a width or height that is not whole packing blocks
// ("Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 3").
void checkColumnPacking(const FrameFormat& format, std::uint32_t cols);
void checkRowPacking(const FrameFormat& format, std::uint32_t rows);

// Packing blocks across or down a frame of cols or rows pixels, each block one element of the OpenCV
// type: refuses a size that is not whole blocks and a type whose element is not one block
// ("Mismatch in channel count between packing format (").
int blockColumnsOf(const FrameFormat& format, int cols, int openCvType);
int blockRowsOf(const FrameFormat& format, int rows, int openCvType);

}  // namespace Tolvane
