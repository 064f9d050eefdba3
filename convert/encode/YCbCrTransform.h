#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/encode/DoublePair.h"
#include "framlith/convert/encode/SampleCode.h"
#include "framlith/frame/YCbCrCoefficients.h"

namespace Framlith {

// Full-range Y'CbCr (ITU-T T.871) of one pixel, or of the two pixels of a DoublePair, each
// component in [0, 1] (or NaN).
template <typename Value>
struct YCbCrOf {
    Value y;
    Value cb;
    Value cr;
};

using YCbCr = YCbCrOf<double>;

// The grouping is part of the result: it decides the codes at exact halves.
template <typename Value>
YCbCrOf<Value> rgbToYCbCr(Value r, Value g, Value b) {
    using namespace ycbcr;
    return {(lumaFromRed * r + lumaFromGreen * g) + lumaFromBlue * b,
            ((cbFromBlue * b - cbFromRed * r) - cbFromGreen * g) + chromaCentre,
            ((crFromRed * r - crFromGreen * g) - crFromBlue * b) + chromaCentre};
}

// An 8-bit sample as a fraction of full scale, clamped, for all 256 codes: the division of
// Layout::normalise, evaluated when compiling.
template <typename Layout>
inline constexpr std::array<double, 256> unitSamples8 =
    tabulate<double, 256>([](std::size_t code) { return clampTo(static_cast<double>(code) / Layout::fullScale, 1.0); });

// One channel of two pixels as a fraction of full scale, clamped to [0, 1] (a NaN stays NaN).
// 8-bit samples are looked up: the table holds the division's own results.
template <typename Layout>
DoublePair unitPair(const typename Layout::Sample* left, const typename Layout::Sample* right, int channel) {
    if constexpr (std::is_same_v<typename Layout::Sample, std::uint8_t>) {
        return DoublePair::of(unitSamples8<Layout>[left[channel]], unitSamples8<Layout>[right[channel]]);
    } else {
        return clampTo(normalisedPair<Layout>(left[channel], right[channel]), 1.0);
    }
}

template <typename Layout>
YCbCrOf<DoublePair> pairToYCbCr(const typename Layout::Sample* left, const typename Layout::Sample* right) {
    return rgbToYCbCr(unitPair<Layout>(left, right, Layout::red), unitPair<Layout>(left, right, Layout::green),
                      unitPair<Layout>(left, right, Layout::blue));
}

}  // namespace Framlith
