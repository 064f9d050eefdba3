#pragma once

#include <cstdint>

namespace Framlith {

// One row of YCoCg-DXT5 blocks into the four pixel rows it covers (`rows[i]` at the row's first
// pixel), for four-channel layouts, eight pixels a step with AVX2: call only when hasAvx2().
template <typename Layout>
void decodeYCoCgDxt5RowAvx2(const std::uint8_t* blocks, int count, std::uint8_t* const (&rows)[4]);

}  // namespace Framlith
