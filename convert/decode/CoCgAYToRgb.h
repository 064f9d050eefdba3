#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// One intermediate pixel (Co, Cg, scale byte, Y) into R, G, B of `Layout`, in integer arithmetic.
// Co and Cg are stored as 128 + scale x value; the division truncates toward zero (-27 / 4 = -6).
template <typename Layout>
void coCgAYToRgb(std::uint8_t* pixel, const cv::Vec4b& coCgAY) {
    const int scale = (coCgAY[2] >> 3) + 1;
    const int co = (coCgAY[0] - 128) / scale;
    const int cg = (coCgAY[1] - 128) / scale;
    const int y = coCgAY[3];
    pixel[Layout::red] = cv::saturate_cast<std::uint8_t>(y + co - cg);
    pixel[Layout::green] = cv::saturate_cast<std::uint8_t>(y + cg);
    pixel[Layout::blue] = cv::saturate_cast<std::uint8_t>(y - co - cg);
}

}  // namespace Framlith
