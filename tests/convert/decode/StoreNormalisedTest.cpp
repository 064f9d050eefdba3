/*
 * Checks that the stores in StoreNormalised give the reference store's results bit for bit. The
 * probe inputs are every code of a layout's scale, values at and beside each half step, and values
 * beyond both ends, -0.0 and ±1e9. The float layout is also probed with NaN and both infinities
 * and compared by its bytes. A few fixed cases pin down round-half-up and clamping after scaling.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/decode/StoreNormalised.h"

using namespace Framlith;

namespace {

// Every code of the scale, each at and around its half steps and beyond both ends.
std::vector<double> probes(double fullScale) {
    std::vector<double> values;
    // Running three codes past each end exercises clamping on both sides.
    for (double code = -3; code <= fullScale + 3; ++code) {
        // ±0.5 are the rounding ties, and ±0.49 lie just inside the tie on either side.
        for (double offset : {-0.5, -0.49, 0.0, 0.49, 0.5}) {
            const double x = code + offset;
            values.push_back(x / fullScale);
            // The neighbours one step of the double below and above catch a store whose tie
            // decision is off by the last bit.
            values.push_back(std::nextafter(x / fullScale, -1.0));
            values.push_back(std::nextafter(x / fullScale, 2.0));
        }
    }
    values.insert(values.end(), {-0.0, -1e9, 1e9});
    return values;
}

template <typename Layout>
void expectSameAsReference() {
    for (double v : probes(Layout::fullScale)) {
        ASSERT_EQ(storeNormalised<Layout>(v), storeNormalisedReference<Layout>(v)) << v;
    }
}

// The branch-free stores give the reference arithmetic's results bit for bit.
TEST(StoreNormalised, MatchesTheReferenceOnEveryCodeAndHalfStep) {
    expectSameAsReference<RgbU8>();
    expectSameAsReference<RgbU16>();
    expectSameAsReference<RgbU15plus1>();
    expectSameAsReference<RgbU10>();
}

TEST(StoreNormalised, FloatMatchesTheReferenceBitForBit) {
    // 4095 only sets the spacing of the probes, since a float store has no code grid.
    std::vector<double> values = probes(4095);
    values.insert(values.end(), {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()});
    for (double v : values) {
        const float fast = storeNormalised<BgraF32>(v);
        const float reference = storeNormalisedReference<BgraF32>(v);
        // Comparing the bytes keeps NaN equal to itself and tells -0.0 apart from 0.0, which ==
        // would not do.
        ASSERT_EQ(std::memcmp(&fast, &reference, sizeof fast), 0) << v;
    }
}

TEST(StoreNormalised, RoundsHalfUpAndClampsAfterScaling) {
    // 0.49 / 255 scales to 0.49 and rounds to 0, while 0.5 / 255 scales to 0.5 and rounds up to 1.
    EXPECT_EQ(storeNormalised<RgbU8>(0.49 / 255), 0);
    EXPECT_EQ(storeNormalised<RgbU8>(0.5 / 255), 1);
    // RgbU15plus1 stores 1.0 as 32768.
    EXPECT_EQ(storeNormalised<RgbU15plus1>(1.0), 32768);
    // 1.7 scales to about 111410 and is then clamped to 65535.
    EXPECT_EQ(storeNormalised<RgbU16>(1.7), 65535);
    EXPECT_EQ(storeNormalised<RgbU16>(-0.3), 0);
    EXPECT_EQ(storeNormalised<BgraF32>(1.2), 1.0f);
    // The float store keeps a value this small unchanged as a float instead of snapping it to a
    // 16-bit step.
    EXPECT_EQ(storeNormalised<BgraF32>(0.001 / 65535), static_cast<float>(0.001 / 65535));
}

}  // namespace
