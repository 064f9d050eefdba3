#pragma once

#include <cstdint>

#include "framlith/convert/encode/DxtBlockPixels.h"

namespace Framlith {

// Min and max of R, G and B (bytes 0-2) over the block, each pulled inwards by a sixteenth of
// its range.
void findInsetRgbBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max);

// One "RGB-DXT1" block (8 bytes) from 4 x 4 RGBA/U8 pixels; alpha is not read.
void compressDxt1Block(const DxtBlockPixels& pixels, std::uint8_t* block);

}  // namespace Framlith
