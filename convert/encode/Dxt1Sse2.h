#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__SSE2__)
#define FRAMLITH_DXT1_SSE2 1
#endif

namespace Framlith {

#if defined(FRAMLITH_DXT1_SSE2)

// The x86 RGB-DXT1 compressor: the same bytes as compressDxt1Block, with the block's sixteen
// pixels side by side in vector registers. `topLeft` is the block's first pixel of an RGBA/U8
// matrix (alpha is not read), rows `rowBytes` apart.
void compressDxt1Sse2(const std::uint8_t* topLeft, std::size_t rowBytes, std::uint8_t* block);

#endif

}  // namespace Framlith
