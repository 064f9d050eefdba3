#pragma once

#include <algorithm>
#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// Co and Cg of one colour entry, unscaled. They are stored as 128 + scale x value with
// scale = (scale byte >> 3) + 1; the division truncates toward zero (-27 / 4 = -6).
struct CoCg {
    int co;
    int cg;
};

inline CoCg unscaledCoCg(int storedCo, int storedCg, int scaleByte) {
    const int scale = (scaleByte >> 3) + 1;
    return {(storedCo - 128) / scale, (storedCg - 128) / scale};
}

// R = Y + Co - Cg, G = Y + Cg, B = Y - Co - Cg, each saturated to 0..255, into `Layout`.
template <typename Layout>
void writeRgbFromYCoCg(std::uint8_t* pixel, int y, const CoCg& chroma) {
    pixel[Layout::red] = cv::saturate_cast<std::uint8_t>(y + chroma.co - chroma.cg);
    pixel[Layout::green] = cv::saturate_cast<std::uint8_t>(y + chroma.cg);
    pixel[Layout::blue] = cv::saturate_cast<std::uint8_t>(y - chroma.co - chroma.cg);
}

// One intermediate pixel (Co, Cg, scale byte, Y) into R, G, B of `Layout`, in integer arithmetic.
template <typename Layout>
void coCgAYToRgb(std::uint8_t* pixel, const cv::Vec4b& coCgAY) {
    writeRgbFromYCoCg<Layout>(pixel, coCgAY[3], unscaledCoCg(coCgAY[0], coCgAY[1], coCgAY[2]));
}

}  // namespace Framlith
