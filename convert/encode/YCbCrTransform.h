#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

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

// An 8-bit sample as a fraction of full scale, clamped, for all 256 codes: the division of
// Layout::normalise, evaluated when compiling.
template <typename Layout>
inline constexpr std::array<double, 256> unitSamples8 =
    tabulate<double, 256>([](std::size_t code) { return clampTo(static_cast<double>(code) / Layout::fullScale, 1.0); });

// One sample as a fraction of full scale, clamped to [0, 1] (a NaN stays NaN). 8-bit samples are
// looked up: the table holds the division's own results.
template <typename Layout>
double unitOf(typename Layout::Sample x) {
    if constexpr (std::is_same_v<typename Layout::Sample, std::uint8_t>) {
        return unitSamples8<Layout>[x];
    } else {
        return clampTo(Layout::normalise(x), 1.0);
    }
}

template <typename Layout>
double unitSample(const typename Layout::Sample* pixel, int channel) {
    return unitOf<Layout>(pixel[channel]);
}

template <typename Layout>
YCbCr pixelToYCbCr(const typename Layout::Sample* pixel) {
    return rgbToYCbCr(unitSample<Layout>(pixel, Layout::red), unitSample<Layout>(pixel, Layout::green),
                      unitSample<Layout>(pixel, Layout::blue));
}

}  // namespace Framlith
