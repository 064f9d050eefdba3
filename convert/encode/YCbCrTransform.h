#pragma once

#include <cstdint>

#include "convert/encode/SampleCode.h"
#include "convert/encode/SourceLayouts.h"

namespace Framlith {

// Full-range Y'CbCr (ITU-T T.871) of one pixel, each component in [0, 1] (or NaN).
struct YCbCr {
    double y;
    double cb;
    double cr;
};

// The grouping is part of the result: it decides the codes at exact halves.
inline YCbCr rgbToYCbCr(double r, double g, double b) {
    return {(0.299 * r + 0.587 * g) + 0.114 * b,
            ((0.5 * b - 0.168736 * r) - 0.331264 * g) + 0.5,
            ((0.5 * r - 0.418688 * g) - 0.081312 * b) + 0.5};
}

// v x M + 0.5 truncated; M is 255, 1023 or 4095.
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
