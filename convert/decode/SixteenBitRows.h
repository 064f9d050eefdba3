#pragma once

#include <cstdint>

#include "convert/blocks/PackedOrder.h"

namespace Framlith {

// The leading blocks of a row of 10-bit DPX-filled / 12-bit ST 2110 blocks into 16-bit pixels of
// `Layout` (BgraU16 or RgbU16; `pixels` at the row's first sample), several words a step with SSE2
// or AVX2 (chosen at run time). Returns how many blocks were done; the scalar path finishes the row.
template <PackedOrder order, typename Layout>
int unpackDpxFilledToU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels);

template <PackedOrder order, typename Layout>
int unpackSmpte2110ToU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels);

}  // namespace Framlith
