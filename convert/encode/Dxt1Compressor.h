#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

#include "convert/encode/DxtBlockPixels.h"

namespace Framlith {

// Min and max of R, G and B (bytes 0-2) over the block, each pulled inwards by a sixteenth of
// its range.
void findInsetRgbBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max);

// One "RGB-DXT1" block from the 4 x 4 RGBA/U8 pixels at `position` (block row, block column);
// alpha is not read.
void compressDxt1Block(const cv::Mat& rgba, const int* position, cv::Vec<std::uint8_t, 8>& block);

}  // namespace Framlith
