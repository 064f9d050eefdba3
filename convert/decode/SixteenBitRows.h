#pragma once

#include <cstdint>

#include "framlith/convert/blocks/PackedOrder.h"

namespace Framlith {

// The leading blocks of a row of 10-bit DPX-filled blocks or 12-bit pair blocks (DPX-packed,
// ST 2110) into 16-bit pixels of `Layout` (BgraU16 or RgbU16; `pixels` at the row's first sample),
// several words a step with SSE2 or AVX2 (chosen at run time). Returns how many blocks were done;
// the scalar path finishes the row.
template <typename Block, PackedOrder order, typename Layout>
int unpackToU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels);

}  // namespace Framlith
