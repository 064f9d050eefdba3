/*
 * Checks the Y'CbCr 4:2:2 and 4:2:0 decoding table against fixed pixel vectors, placement of luma
 * in 4:2:0 blocks, output size, float clamping and input validation. Vectors run through
 * testsupport::expectDecodes, while the other tests call testsupport::convertWith or take a
 * converter straight from the table by its (destination, source) key. The vectors cover rounding
 * near the chroma centre, conversion constants, clamping, several output depths and the hybrid
 * YCbCrA words with alpha.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "tests/convert/decode/DecodeTestSupport.h"

using namespace Tolvane;
using Framlith::YCbCr42xToRGBTable;

namespace {

using F = FrameFormat;
using Bytes = std::vector<std::uint8_t>;

using Vector = testsupport::DecodeVector;

// Each parameter is one DecodeVector: name, formats, rows, columns, input bytes and expected
// pixels.
class YCbCrVectors : public testing::TestWithParam<Vector> {};

TEST_P(YCbCrVectors, DecodeToTheListedPixels) { testsupport::expectDecodes(YCbCr42xToRGBTable(), GetParam()); }

// YUYV bytes run Y0, Cb, Y1, Cr, so the two pixels of a vector share one chroma pair and differ
// only in luma.
INSTANTIATE_TEST_SUITE_P(Layouts, YCbCrVectors, testing::Values(
    // Chroma is centred at 127.5, so 128 is slightly positive and 127 slightly negative.
    Vector{"yuyv chroma 128", F::YUYV_422(), F::RGB_U8(), 1, 2, {0, 128, 255, 128}, {{1, 0, 1}, {255, 254, 255}}},
    Vector{"yuyv chroma 127", F::YUYV_422(), F::RGB_U8(), 1, 2, {0, 127, 0, 127}, {{0, 1, 0}, {0, 1, 0}}},
    Vector{"yuyv to bgra u16", F::YUYV_422(), F::BGRA_U16(), 1, 2, {0, 128, 255, 128},
           {{228, 0, 180, 65535}, {65535, 65399, 65535, 65535}}},
    Vector{"yuyv to argb u15plus1", F::YUYV_422(), F::ARGB_U15plus1(), 1, 2, {0, 128, 0, 128},
           {{32768, 90, 0, 114}, {32768, 90, 0, 114}}},
    Vector{"yuyv to bgra f32", F::YUYV_422(), F::BGRA_F32(), 1, 2, {0, 128, 0, 128},
           {{0.0034745098, 0.0, 0.0027490195, 1.0}, {0.0034745098, 0.0, 0.0027490195, 1.0}}},
    // Catches the near-miss constants 0.344136 and 0.714136, which give 33759.
    Vector{"yuyv green constants", F::YUYV_422(), F::BGRA_U16(), 1, 2, {0, 0, 0, 5},
           {{0, 33760, 0, 65535}, {0, 33760, 0, 65535}}},
    Vector{"yuyv green clamped", F::YUYV_422(), F::RGB_U8(), 1, 2, {255, 0, 255, 0}, {{76, 255, 29}, {76, 255, 29}}},
    Vector{"yuyv red then blue", F::YUYV_422(), F::RGB_U8(), 1, 2, {76, 170, 29, 181},
           {{151, 23, 151}, {104, 0, 104}}},
    Vector{"9qx-422 8-bit rule", F::YCbCr422_U10(), F::RGB_U8(), 1, 2, {0x80, 0xFF, 0x80, 0x00, 0xFF},
           {{255, 254, 255}, {1, 0, 1}}},
    Vector{"9qx-422 8-bit rule bgra", F::YCbCr422_U10(), F::BGRA_U8(), 1, 2, {0x80, 0xFF, 0x80, 0x00, 0xFF},
           {{255, 254, 255, 255}, {1, 0, 1, 255}}},
    Vector{"9qx-422 10-bit rule", F::YCbCr422_U10(), F::RGB_U16(), 1, 2, {0x80, 0xFF, 0x80, 0x00, 0xFF},
           {{65535, 65298, 65535}, {507, 0, 589}}},
    // word 1 = 1023 << 22 | 4095 << 10 | 512 (A0, Y0, Cb), word 0 = 512 << 22 (Cr): bit 31 set in both.
    Vector{"hybrid words with bit 31 set", F::YCbCrA4224_U12(), F::BGRA_F32(), 1, 2,
           {0x00, 0x00, 0x00, 0x80, 0x00, 0xFE, 0xFF, 0xFF},
           {{1.0, 0.99948275, 1.0, 1.0}, {0.00086608017, 0.0, 0.00068523950, 0.0}}},
    Vector{"hybrid alpha 512", F::YCbCrA4224_U12(), F::BGRA_F32(), 1, 2,
           {0x00, 0x02, 0x00, 0x80, 0x00, 0xFE, 0x3F, 0x80},
           {{1.0, 0.99948275, 1.0, 0.50048876}, {0.00086608017, 0.0, 0.00068523950, 512.0 / 1023.0}}}));

// Luma 10, 20, ... placed over 2 x 2 blocks of 4 pixels; with Cb = Cr = 128 the red channel of an
// 8-bit output is luma + 1, so it shows where each luma landed.
TEST(YCbCr420U8Decode, PlacesLumaTopLeftTopRightBottomLeftBottomRight) {
    // Each 4:2:0 block is Cb, Cr and then four luma bytes; two blocks span the top 2 rows and two
    // the bottom 2.
    const Bytes blocks{128, 128, 10, 20, 30, 40, /**/ 128, 128, 50, 60, 70, 80,
                       128, 128, 90, 100, 110, 120, /**/ 128, 128, 130, 140, 150, 160};
    const PackedFrame input = testsupport::packedFrame(F::YCbCr420_U8(), 4, 4, blocks);
    const FullFrame output = testsupport::convertWith(YCbCr42xToRGBTable(), input, F::RGB_U8());
    // Within a block the luma order is top-left, top-right, bottom-left, bottom-right, and blocks
    // run left to right, then down.
    const int expectedLuma[4][4] = {{10, 20, 50, 60}, {30, 40, 70, 80}, {90, 100, 130, 140}, {110, 120, 150, 160}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Channel 0 of RGB_U8 is red.
            EXPECT_EQ(testsupport::channelValue(output.image(), y, x, 0), expectedLuma[y][x] + 1) << y << ", " << x;
        }
    }
}

TEST(YCbCr420U8Decode, OutputIsBlocksTimesBlockSize) {
    // A 6 × 10 frame is 3 × 5 blocks of 2 × 2, and the output must keep those dimensions.
    const FullFrame output =
        testsupport::convertWith(YCbCr42xToRGBTable(), testsupport::noiseFrame(F::YCbCr420_U8(), 6, 10, 3), F::BGRA_F32());
    EXPECT_EQ(output.rows(), 6);
    EXPECT_EQ(output.cols(), 10);
}

// Every code of the extremes: float outputs stay within [0, 1].
TEST(YCbCrFloatOutput, NeverLeavesTheUnitRange) {
    Bytes blocks;
    // Eight Cb, Cr and Y combinations of 0 and 255, each written as Y, Cb, Y, Cr, give 16 pixels
    // in one row.
    for (int cb : {0, 255}) {
        for (int cr : {0, 255}) {
            for (int y : {0, 255}) {
                blocks.insert(blocks.end(), {static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(cb),
                                             static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(cr)});
            }
        }
    }
    const PackedFrame input = testsupport::packedFrame(F::YUYV_422(), 1, 16, blocks);
    const FullFrame output = testsupport::convertWith(YCbCr42xToRGBTable(), input, F::BGRA_F32());
    double low = 0;
    double high = 0;
    // reshape(1) turns the four channels into one, so the minimum and maximum cover B, G, R and
    // alpha together.
    cv::minMaxLoc(output.image().reshape(1), &low, &high);
    EXPECT_EQ(low, 0.0);
    EXPECT_EQ(high, 1.0);
}

TEST(YCbCrConversion, RefusesAFrameOfAnotherBlockType) {
    // An empty frame whose block type is 4:2:0 is handed to the YUYV converter.
    const PackedFrame wrong(F::YCbCr420_U8(), 2, 2);
    // Table keys are (destination, source).
    const auto& convert = YCbCr42xToRGBTable().at({F::RGB_U8(), F::YUYV_422()});
    EXPECT_THROW(convert(wrong, F::RGB_U8()), std::runtime_error);
}

TEST(YCbCrConversion, RefusesAnOutputFormatOfAnotherPixelType) {
    const PackedFrame input(F::YUYV_422(), 2, 2);
    const auto& convert = YCbCr42xToRGBTable().at({F::RGB_U8(), F::YUYV_422()});
    try {
        // The source matches, but the output format has 16-bit channels where the converter needs
        // 8-bit, and the message names both OpenCV types.
        convert(input, F::RGB_U16());
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Decoder for RGB_U16_RGB needs OpenCV type 16 (CV_8UC3) and is incompatible with "
                                   "supplied image of type 18 (CV_16UC3)");
    }
}

}  // namespace
