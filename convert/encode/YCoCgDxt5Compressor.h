#pragma once

#include <cstdint>

#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/encode/DxtBlockPixels.h"

namespace Framlith {

// Byte channels of a CoCgAY pixel and of its endpoints.
enum CoCgAYChannel { kCo = 0, kCg = 1, kScale = 2, kY = 3 };

// Min and max of each of the four bytes over the block, starting from 255 and 0.
void findYCoCgBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max);

// Stretches Co and Cg of the pixels and endpoints around 128 by the block's scale (4, 2 or 1,
// the largest that keeps them in a byte) and stores (scale - 1) x 8 in the endpoints' byte 2.
void applyCoCgScale(DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max);

// Pulls the endpoints inwards by a sixteenth (Co, Cg) or a thirty-second (Y) of their range;
// a narrow range moves them apart instead.
void insetYCoCgBounds(DxtEndpoint& min, DxtEndpoint& max);

// Co to 5 bits and Cg to 6 bits, widened back by bit replication; Y stays 8-bit.
void quantiseCoCgBounds(DxtEndpoint& min, DxtEndpoint& max);

// Swaps the endpoints' Cg when most pixels lie along the other diagonal of the Co-Cg box.
void selectCoCgDiagonal(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max);

// Sixteen 3-bit luma indices against the eight-value ramp between alpha0 = maxY and
// alpha1 = minY, pixel i at bit 3i.
void writeAlphaIndices(Dxt5Block& block, const DxtBlockPixels& pixels, std::uint8_t minY, std::uint8_t maxY);

// One "YCoCg-DXT5" block (16 bytes) from 4 x 4 CoCgAY pixels, which it scales in place.
void compressYCoCgDxt5Block(DxtBlockPixels& coCgAY, std::uint8_t* block);

}  // namespace Framlith
