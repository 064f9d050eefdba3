#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_SSE2_KERNELS

// The x86 YCoCg-DXT5 compressor: the same bytes as compressYCoCgDxt5Block over the CoCgAY pixels
// of a 4 x 4 block, with the sixteen pixels of every step side by side in vector registers.
// `topLeft` is the block's first pixel of a 4-byte-per-pixel matrix, rows `rowBytes` apart; green
// is byte 1, red byte `RedByte` (0 or 2) and blue the other.
template <int RedByte>
void compressYCoCgDxt5Sse2(const std::uint8_t* topLeft, std::size_t rowBytes, std::uint8_t* block);

extern template void compressYCoCgDxt5Sse2<0>(const std::uint8_t*, std::size_t, std::uint8_t*);
extern template void compressYCoCgDxt5Sse2<2>(const std::uint8_t*, std::size_t, std::uint8_t*);

#endif

}  // namespace Framlith
