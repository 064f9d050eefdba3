#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/encode/DxtBlockPixels.h"

namespace Framlith {

// One 8-bit RGB pixel (its first sample at `pixel`) as the YCoCg-DXT5 compressor's intermediate:
// Co, Cg, 127, Y. Before saturation Co and Cg lie in 1..256 and Y in 0..255.
template <typename Layout>
cv::Vec4b rgbToCoCgAY(const typename Layout::Sample* pixel) {
    const int r = pixel[Layout::red];
    const int g = pixel[Layout::green];
    const int b = pixel[Layout::blue];
    return {cv::saturate_cast<std::uint8_t>(shiftRightFloor(2 * r - 2 * b + 2, 2) + 128),
            cv::saturate_cast<std::uint8_t>(shiftRightFloor(2 * g - r - b + 2, 2) + 128), 127,
            cv::saturate_cast<std::uint8_t>(shiftRightFloor(r + 2 * g + b + 2, 2))};
}

template <typename Layout>
cv::Vec4b rgbToCoCgAY(const typename Layout::Pixel& pixel) {
    return rgbToCoCgAY<Layout>(pixel.val);
}

// The CoCgAY pixels of the 4 x 4 block whose top-left sample is `topLeft`, rows `rowStep`
// samples apart.
template <typename Layout>
DxtBlockPixels coCgAYBlock(const std::uint8_t* topLeft, std::size_t rowStep) {
    DxtBlockPixels block;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const cv::Vec4b pixel = rgbToCoCgAY<Layout>(topLeft + row * rowStep + column * Layout::channels);
            for (int c = 0; c < 4; ++c) {
                block.at(4 * row + column, c) = pixel[c];
            }
        }
    }
    return block;
}

}  // namespace Framlith
