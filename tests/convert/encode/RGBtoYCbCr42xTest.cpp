/*
 * Checks the RGB to Y'CbCr 4:2:x conversion table against fixed codes for the four 4:2:x layouts.
 * Each golden case builds a one-block source frame from explicit samples, converts it through the
 * table and reads block (0,0) back into a layout-neutral Codes record, so one expectation shape
 * serves every layout. A second suite compares the raw block bytes, which catches field-order
 * mistakes that decoded codes would hide. Two direct tests pin the float result of the luma sum
 * and the error a converter raises when handed a frame of the wrong element type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "framlith/convert/encode/YCbCrTransform.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"

using namespace testsupport;
using F = Tolvane::FrameFormat;

namespace {

// These feed the cases on clamping and on how a NaN sample spreads to the codes computed from it.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The codes of one block, whatever its layout; luma in pixel order, alpha only for the hybrid.
struct Codes {
    std::vector<unsigned> y;
    unsigned cb;
    unsigned cr;
    // Stays empty except for the hybrid layout, and equality compares it too, so a non-hybrid
    // expectation must leave it empty.
    std::vector<unsigned> alpha;

    // Gives EXPECT_EQ a member-wise comparison of decoded blocks; the PrintTo overload below makes
    // a failure print the codes rather than raw bytes.
    bool operator==(const Codes& other) const {
        return y == other.y && cb == other.cb && cr == other.cr && alpha == other.alpha;
    }
};

// gtest finds this overload by argument-dependent lookup, because it sits in the same namespace as
// Codes.
void PrintTo(const Codes& codes, std::ostream* os) {
    *os << "Y";
    for (unsigned y : codes.y) *os << " " << y;
    *os << ", Cb " << codes.cb << ", Cr " << codes.cr;
    for (unsigned a : codes.alpha) *os << ", A " << a;
}

// Dispatches on the destination format. Any format other than the three tested first is read as
// the hybrid YCbCrA4224_U12 block, so a case with a new destination needs its own branch here.
Codes codesOf(const PackedFrame& frame) {
    // Only the first block is decoded, which matches encode() building frames that hold exactly
    // one block.
    const auto bytes = blockBytes(frame, 0, 0);
    const F format = frame.format();
    if (format == F::YUYV_422()) {
        const auto b = Framlith::Yuyv422Block::read(bytes.data());
        return {{b.y0, b.y1}, b.cb, b.cr, {}};
    }
    if (format == F::YCbCr422_U10()) {
        const auto b = Framlith::YCbCr422U10Block::read(bytes.data());
        return {{b.y0, b.y1}, b.cb, b.cr, {}};
    }
    if (format == F::YCbCr420_U8()) {
        const auto b = Framlith::YCbCr420U8Block::read(bytes.data());
        return {{b.y[0], b.y[1], b.y[2], b.y[3]}, b.cb, b.cr, {}};
    }
    const auto b = Framlith::YCbCrA4224U12Block::read(bytes.data());
    return {{b.y0, b.y1}, b.cb, b.cr, {b.a0, b.a1}};
}

struct GoldenCase {
    const char* what;
    F source;
    F destination;
    // Samples in the source's own units and channel order, pixel by pixel (2x2 for "9QX-420").
    std::vector<std::vector<double>> pixels;
    // The expected codes follow the unit-range Y'CbCr transform scaled and rounded. For red from
    // U8, Y = 0.299 x 255 = 76.2 gives 76, Cb = (0.5 - 0.168736) x 255 = 84.5 gives 84, and Cr =
    // 1.0 x 255 gives 255.
    Codes expected;
};

void PrintTo(const GoldenCase& c, std::ostream* os) {
    *os << c.what << ": " << Tolvane::toString(c.source) << " to " << Tolvane::toString(c.destination);
}

// A 4:2:0 block covers 2x2 pixels, while the other layouts cover one row of two. For example,
// YCbCr420_U8 gets a 2x2 frame from four samples, and YUYV_422 gets a 1x2 frame from two.
PackedFrame encode(const GoldenCase& c) {
    const int rows = c.destination == F::YCbCr420_U8() ? 2 : 1;
    const FullFrame input = frameOfSamples(c.source, rows, 2, c.pixels);
    return convertWith(Framlith::RGBtoYCbCr42xTable(), input, c.destination);
}

class YCbCrGolden : public testing::TestWithParam<GoldenCase> {};

TEST_P(YCbCrGolden, GivesTheExpectedCodes) {
    // The case name is streamed as well, because several cases share a name such as "black" and
    // differ only in formats.
    EXPECT_EQ(codesOf(encode(GetParam())), GetParam().expected) << GetParam().what;
}

// Samples: RGB_U8 R,G,B; BGR_* B,G,R; BGRA_* B,G,R,A; ARGB_* A,R,G,B; RGB_U15plus1 R,G,B.
INSTANTIATE_TEST_SUITE_P(Vectors, YCbCrGolden, testing::Values(
    GoldenCase{"black", F::RGB_U8(), F::YUYV_422(), {{0, 0, 0}, {0, 0, 0}}, {{0, 0}, 128, 128, {}}},
    GoldenCase{"black", F::BGR_U16(), F::YCbCr422_U10(), {{0, 0, 0}, {0, 0, 0}}, {{0, 0}, 512, 512, {}}},
    GoldenCase{"black", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0, 0, 0, 1}, {0, 0, 0, 1}},
               {{0, 0}, 512, 512, {1023, 1023}}},
    GoldenCase{"black", F::BGR_U8(), F::YCbCr420_U8(), {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
               {{0, 0, 0, 0}, 128, 128, {}}},
    GoldenCase{"white", F::RGB_U8(), F::YUYV_422(), {{255, 255, 255}, {255, 255, 255}}, {{255, 255}, 128, 128, {}}},
    GoldenCase{"white", F::BGRA_U16(), F::YUYV_422(), {{65535, 65535, 65535, 0}, {65535, 65535, 65535, 0}},
               {{255, 255}, 128, 128, {}}},
    GoldenCase{"white", F::RGB_U15plus1(), F::YCbCr422_U10(), {{32768, 32768, 32768}, {32768, 32768, 32768}},
               {{1023, 1023}, 512, 512, {}}},
    GoldenCase{"white", F::BGRA_F32(), F::YCbCrA4224_U12(), {{1, 1, 1, 1}, {1, 1, 1, 1}},
               {{4095, 4095}, 512, 512, {1023, 1023}}},
    GoldenCase{"white", F::BGR_F32(), F::YCbCr420_U8(), {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
               {{255, 255, 255, 255}, 128, 128, {}}},
    GoldenCase{"red", F::BGRA_U8(), F::YUYV_422(), {{0, 0, 255, 255}, {0, 0, 255, 255}}, {{76, 76}, 84, 255, {}}},
    GoldenCase{"red", F::ARGB_U8(), F::YCbCr422_U10(), {{255, 255, 0, 0}, {255, 255, 0, 0}},
               {{306, 306}, 339, 1023, {}}},
    GoldenCase{"grey 0.5", F::BGR_F32(), F::YUYV_422(), {{0.5, 0.5, 0.5}, {0.5, 0.5, 0.5}}, {{127, 127}, 128, 128, {}}},
    GoldenCase{"grey 0.5", F::BGRA_F32(), F::YCbCr422_U10(), {{0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}},
               {{511, 511}, 512, 512, {}}},
    GoldenCase{"grey 0.5", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0.5, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}},
               {{2047, 2047}, 512, 512, {512, 512}}},
    GoldenCase{"grey 0.5", F::BGRA_F32(), F::YCbCr420_U8(),
               {{0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}, {0.5, 0.5, 0.5, 1}},
               {{127, 127, 127, 127}, 128, 128, {}}},
    GoldenCase{"four lumas placed in reading order", F::RGB_U8(), F::YCbCr420_U8(),
               {{0, 0, 0}, {85, 85, 85}, {170, 170, 170}, {255, 255, 255}}, {{0, 85, 170, 255}, 128, 128, {}}},
    GoldenCase{"float below 0 and above 1 clamp", F::BGR_F32(), F::YUYV_422(), {{-0.5, -3, -1e30}, {2, 1.5, 1e30}},
               {{0, 255}, 128, 128, {}}},
    GoldenCase{"infinities clamp", F::BGRA_F32(), F::YCbCr422_U10(), {{-inf, -inf, -inf, 1}, {inf, inf, inf, 1}},
               {{0, 1023}, 512, 512, {}}},
    GoldenCase{"U15plus1 above 32768 is full scale", F::ARGB_U15plus1(), F::YUYV_422(),
               {{0, 40000, 65535, 32769}, {0, 32768, 32768, 32768}}, {{255, 255}, 128, 128, {}}},
    GoldenCase{"NaN zeroes every code computed from it", F::BGRA_F32(), F::YUYV_422(),
               {{0, 0, nan, 1}, {1, 1, 1, 1}}, {{0, 255}, 0, 0, {}}},
    GoldenCase{"NaN in the right pixel leaves the hybrid chroma alone", F::BGRA_F32(), F::YCbCrA4224_U12(),
               {{1, 1, 1, 1}, {0, nan, 0, nan}}, {{4095, 0}, 512, 512, {1023, 0}}},
    GoldenCase{"hybrid alpha 1.0 and 0.5", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0, 0, 0, 1.0}, {0, 0, 0, 0.5}},
               {{0, 0}, 512, 512, {1023, 512}}},
    GoldenCase{"hybrid alpha clamps", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0, 0, 0, -1}, {0, 0, 0, inf}},
               {{0, 0}, 512, 512, {0, 1023}}},
    GoldenCase{"blue pair", F::BGR_F32(), F::YCbCr422_U10(), {{1, 0, 0}, {1, 0, 0}}, {{117, 117}, 1023, 428, {}}},
    GoldenCase{"red then blue share the mean chroma", F::RGB_U8(), F::YUYV_422(), {{255, 0, 0}, {0, 0, 255}},
               {{76, 29}, 170, 181, {}}},
    GoldenCase{"hybrid chroma is the left pixel's", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0, 0, 1, 1}, {1, 0, 0, 1}},
               {{1224, 467}, 339, 1023, {1023, 1023}}}));

// Always converts a frame of one row by two pixels, so only the two-pixel layouts fit these cases.
class YCbCrBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(YCbCrBytes, AreStoredInTheLayoutsOrder) {
    const BytesCase& c = GetParam();
    const auto output = convertWith(Framlith::RGBtoYCbCr42xTable(), frameOfSamples(c.source, 1, 2, c.pixels),
                                    c.destination);
    // For "red then blue" the bytes 76, 170, 29, 181 show the YUYV order Y0, Cb, Y1, Cr. The
    // chroma is the mean of the pair: Cb = (0.331264 + 1.0) / 2 x 255 = 169.7, which rounds to
    // 170.
    EXPECT_EQ(blockBytes(output, 0, 0), c.bytes) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Vectors, YCbCrBytes, testing::Values(
    BytesCase{"blue pair", F::BGR_F32(), F::YCbCr422_U10(), {{1, 0, 0}, {1, 0, 0}}, {255, 29, 107, 29, 0xD1}},
    BytesCase{"red then blue", F::RGB_U8(), F::YUYV_422(), {{255, 0, 0}, {0, 0, 255}}, {76, 170, 29, 181}},
    // Word 0 = Cr << 22 | Y1 << 10 | A1 with Cr 1023: bit 31 set, built without signed overflow.
    BytesCase{"hybrid red then blue", F::BGRA_F32(), F::YCbCrA4224_U12(), {{0, 0, 1, 1}, {1, 0, 0, 0}},
              {0x00, 0x4C, 0xC7, 0xFF, 0x53, 0x21, 0xD3, 0xFF}}));

// A float grey of 0.5 lands just below the half: the grouping of the sum decides the code.
TEST(YCbCrArithmetic, FloatGreyHalfSitsJustBelowTheHalfCode) {
    // Because this lands just below 0.5, 8-bit grey scales to 127.49... and rounds to 127 rather
    // than 128. The golden cases expect 511 and 2047 at 10 and 12 bits for the same reason.
    EXPECT_EQ(Framlith::rgbToYCbCr(0.5, 0.5, 0.5).y, 0.49999999999999994);
}

// A direct call with a frame of another element type is refused before any block is read.
TEST(YCbCrConversion, NamesTheElementTypesOfAWrongSource) {
    const Tolvane::FullFrame wrong(F::BGRA_U8(), 2, 2);
    // The table is keyed by {destination, source}. This picks the converter for a BGRA_F32 source
    // and then hands it a BGRA_U8 frame.
    const auto& convert = Framlith::RGBtoYCbCr42xTable().at({F::YUYV_422(), F::BGRA_F32()});
    EXPECT_EQ(errorOf([&] { convert(wrong, F::YUYV_422()); }),
              "Conversion expects source OpenCV type 29 (CV_32FC4), got 24 (CV_8UC4)");
}

}  // namespace
