#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_SSE2_KERNELS

// The x86 RGB-DXT1 compressor: the same bytes as compressDxt1Block, with the block's sixteen
// pixels side by side in vector registers. `topLeft` is the block's first pixel of an RGBA/U8
// matrix (alpha is not read), rows `rowBytes` apart.
void compressDxt1Sse2(const std::uint8_t* topLeft, std::size_t rowBytes, std::uint8_t* block);

#endif

}  // namespace Framlith
