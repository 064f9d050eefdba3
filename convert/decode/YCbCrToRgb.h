#pragma once

#include <cstdint>

#include "convert/decode/StoreNormalised.h"
#include "frame/YCbCrCoefficients.h"

namespace Framlith {

// Full-range ITU-T T.871: B = Cb x 1.772 + Y, G = (Y - Cb x 0.34414) - Cr x 0.71414,
// R = Cr x 1.402 + Y, with Cb and Cr centred on half the full scale (127.5 and 511.5), which keeps
// the encoders' rounding unbiased. The pixels sharing one chroma pair share these products.
struct ChromaTerms {
    double blue;
    double greenFromCb;
    double greenFromCr;
    double red;
};

inline ChromaTerms chromaTerms(std::uint32_t cb, std::uint32_t cr, double scale) {
    const double b = cb / scale - ycbcr::chromaCentre;
    const double r = cr / scale - ycbcr::chromaCentre;
    return {b * ycbcr::blueFromCb, b * ycbcr::greenFromCb, r * ycbcr::greenFromCr, r * ycbcr::redFromCr};
}

template <typename Layout>
void writeRgbFromYCbCr(typename Layout::Sample* pixel, double luma, const ChromaTerms& chroma) {
    pixel[Layout::blue] = storeNormalised<Layout>(chroma.blue + luma);
    pixel[Layout::green] = storeNormalised<Layout>((luma - chroma.greenFromCb) - chroma.greenFromCr);
    pixel[Layout::red] = storeNormalised<Layout>(chroma.red + luma);
}

}  // namespace Framlith
