#pragma once

#include <cstdint>

#include "convert/blocks/PixelLayouts.h"
#include "convert/encode/SampleCode.h"
#include "frame/YCbCrCoefficients.h"

namespace Framlith {

// Full-range Y'CbCr (ITU-T T.871) of one pixel, each component in [0, 1] (or NaN).
struct YCbCr {
    double y;
    double cb;
    double cr;
};

// The grouping is part of the result: it decides the codes at exact halves.
inline YCbCr rgbToYCbCr(double r, double g, double b) {
    using namespace ycbcr;
    return {(lumaFromRed * r + lumaFromGreen * g) + lumaFromBlue * b,
            ((cbFromBlue * b - cbFromRed * r) - cbFromGreen * g) + chromaCentre,
            ((crFromRed * r - crFromGreen * g) - crFromBlue * b) + chromaCentre};
}

// v x M + 0.5 truncated; M is one of the full scales of the codes.
inline std::uint32_t ycbcrCode(double value, double fullScale) {
    return roundedCode(value * fullScale);
}

template <typename Layout>
double unitSample(const typename Layout::Pixel& pixel, int channel) {
    return clampTo(normalisedSample<Layout>(pixel, channel), 1.0);
}

template <typename Layout>
YCbCr pixelToYCbCr(const typename Layout::Pixel& pixel) {
    return rgbToYCbCr(unitSample<Layout>(pixel, Layout::red), unitSample<Layout>(pixel, Layout::green),
                      unitSample<Layout>(pixel, Layout::blue));
}

}  // namespace Framlith
