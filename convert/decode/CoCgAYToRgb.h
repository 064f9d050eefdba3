#pragma once

#include <algorithm>
#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// One intermediate pixel (Co, Cg, scale byte, Y) into R, G, B of `Layout`, in integer arithmetic.
// Co and Cg are stored as 128 + scale x value; the division truncates toward zero (-27 / 4 = -6).
template <typename Layout>
void coCgAYToRgb(std::uint8_t* pixel, const cv::Vec4b& coCgAY) {
    const auto saturate = [](int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); };
    const int scale = (coCgAY[2] >> 3) + 1;
    const int co = (coCgAY[0] - 128) / scale;
    const int cg = (coCgAY[1] - 128) / scale;
    const int y = coCgAY[3];
    pixel[Layout::red] = saturate(y + co - cg);
    pixel[Layout::green] = saturate(y + cg);
    pixel[Layout::blue] = saturate(y - co - cg);
}

}  // namespace Framlith
