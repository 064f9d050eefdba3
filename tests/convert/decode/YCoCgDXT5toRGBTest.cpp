/*
 * Checks the DXT palette builders, the CoCg scale-and-Y pixel conversion, and the table that
 * decodes RGB DXT1 and YCoCg DXT5 blocks. Palette tests call dxt1Palette, dxt5ColourPalette and
 * dxt5AlphaPalette directly on endpoint values. Pixel rows call coCgAYToRgb on single four-byte
 * inputs. Frame tests build blocks with Dxt1Block and Dxt5Block, decode them through
 * testsupport::convertWith and read the channels back by name.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/decode/CoCgAYToRgb.h"
#include "framlith/convert/decode/DxtPalettes.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"
#include "tests/convert/decode/DecodeTestSupport.h"

using namespace Tolvane;
using namespace Framlith;

namespace {

using F = FrameFormat;
using Bytes = std::vector<std::uint8_t>;
using Rgb = std::array<std::uint32_t, 3>;

// Widens the palette entry to an array so whole palettes compare with ==.
Rgb rgb(const Rgb888& c) { return {c.red, c.green, c.blue}; }

std::array<Rgb, 4> entries(const ColourPalette& palette) {
    return {rgb(palette[0]), rgb(palette[1]), rgb(palette[2]), rgb(palette[3])};
}

struct PaletteRow {
    std::uint32_t colour0;
    std::uint32_t colour1;
    std::array<Rgb, 4> dxt1;
    friend void PrintTo(const PaletteRow& row, std::ostream* os) {
        *os << std::hex << "0x" << row.colour0 << " 0x" << row.colour1 << std::dec;
    }
};

class Dxt1Palettes : public testing::TestWithParam<PaletteRow> {};

TEST_P(Dxt1Palettes, ModeFollowsTheEndpointOrder) {
    const PaletteRow& row = GetParam();
    // Index bits are zero; only the palette built from the two endpoints is compared.
    EXPECT_EQ(entries(dxt1Palette(Dxt1Block{row.colour0, row.colour1, 0})), row.dxt1);
}

// If colour0 > colour1, the palette adds 2/3-1/3 blends, e.g. 255 and 0 give 170 and 85. Otherwise
// it adds the truncated midpoint, 255/2 = 127, and black.
INSTANTIATE_TEST_SUITE_P(Endpoints, Dxt1Palettes, testing::Values(
    PaletteRow{0xFFFF, 0x0000, {{{255, 255, 255}, {0, 0, 0}, {170, 170, 170}, {85, 85, 85}}}},
    PaletteRow{0xF800, 0x001F, {{{255, 0, 0}, {0, 0, 255}, {170, 0, 85}, {85, 0, 170}}}},
    // Swapped endpoints: three colours and black.
    PaletteRow{0x001F, 0xF800, {{{0, 0, 255}, {255, 0, 0}, {127, 0, 127}, {0, 0, 0}}}},
    // Equal endpoints count as three-colour mode.
    PaletteRow{0x8410, 0x8410, {{{132, 130, 132}, {132, 130, 132}, {132, 130, 132}, {0, 0, 0}}}}));

TEST(Dxt5ColourPalette, IsFourColourWhateverTheEndpointOrder) {
    // With the same swapped endpoints that gave DXT1 three colours and black, DXT5 still blends
    // thirds: 2/3 of blue and 1/3 of red is (85, 0, 170).
    EXPECT_EQ(entries(dxt5ColourPalette(Dxt1Block{0x001F, 0xF800, 0})),
              (std::array<Rgb, 4>{{{0, 0, 255}, {255, 0, 0}, {85, 0, 170}, {170, 0, 85}}}));
}

TEST(Dxt5AlphaPalette, SevenStepsOrFiveStepsWithBlackAndWhite) {
    // If a0 > a1, six truncated sevenths follow, e.g. 6·255/7 = 218. Otherwise four fifths follow,
    // e.g. 255/5 = 51, and then 0 and 255.
    EXPECT_EQ(dxt5AlphaPalette(255, 0), (AlphaPalette{255, 0, 218, 182, 145, 109, 72, 36}));
    EXPECT_EQ(dxt5AlphaPalette(0, 255), (AlphaPalette{0, 255, 51, 102, 153, 204, 0, 255}));
    EXPECT_EQ(dxt5AlphaPalette(7, 7), (AlphaPalette{7, 7, 7, 7, 7, 7, 0, 255}));
}

struct CoCgAYRow {
    cv::Vec4b coCgAY;  // Co, Cg, scale byte, Y
    Rgb expected;
    friend void PrintTo(const CoCgAYRow& row, std::ostream* os) {
        *os << int{row.coCgAY[0]} << " " << int{row.coCgAY[1]} << " " << int{row.coCgAY[2]} << " " << int{row.coCgAY[3]};
    }
};

class CoCgAYPixels : public testing::TestWithParam<CoCgAYRow> {};

TEST_P(CoCgAYPixels, DivideTowardZeroAndSaturate) {
    const CoCgAYRow& row = GetParam();
    // Starting values are not 0, so a channel left unwritten would show.
    std::uint8_t pixel[3] = {1, 2, 3};
    coCgAYToRgb<RgbU8>(pixel, row.coCgAY);
    EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), row.expected);
}

// With Co and Cg centred on 128 and divided by s, the rows agree with R = Y + Co − Cg, G = Y + Cg
// and B = Y − Co − Cg. For example, row 3 gives Co = −28 / 4 = −7, so R = 43 and B = 57. Scale
// byte 0 gives s = 1.
INSTANTIATE_TEST_SUITE_P(Pixels, CoCgAYPixels, testing::Values(
    CoCgAYRow{{128, 128, 0, 100}, {100, 100, 100}},
    CoCgAYRow{{0, 255, 0, 10}, {0, 137, 11}},       // R saturates from -245
    CoCgAYRow{{100, 128, 25, 50}, {43, 50, 57}},    // -28 / 4 = -7
    CoCgAYRow{{101, 128, 25, 50}, {44, 50, 56}},    // -27 / 4 = -6, not -7
    CoCgAYRow{{138, 128, 8, 100}, {105, 100, 95}},  // scale byte 8: s = 2
    CoCgAYRow{{138, 128, 25, 100}, {102, 100, 98}}, // scale byte 25: s = 4
    CoCgAYRow{{138, 128, 255, 100}, {100, 100, 100}}));  // scale byte 255: s = 32

// Reads R, G and B by channel position, so one expectation serves RGB, BGR and BGRA outputs.
Rgb outputRgb(const FullFrame& frame, int y, int x) {
    const FrameFormat format = frame.format();
    Rgb values{};
    for (int k = 0; k < 3; ++k) {
        values[k] = static_cast<std::uint32_t>(
            testsupport::channelValue(frame.image(), y, x, testsupport::channelPosition(format, "RGB"[k])));
    }
    return values;
}

TEST(Dxt1Decode, IndicesRunRowByRowLeftToRight) {
    // Endpoints 0xFFFF and 0 give the palette white, black, 170, 85. Each index byte 0xE4 holds
    // 2-bit indices 0, 1, 2, 3 from its low bits up, so column x takes palette entry x in every
    // row.
    const PackedFrame input =
        testsupport::packedFrame(F::RGB_DXT1(), 4, 4, {0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4});
    const Rgb row[4] = {{255, 255, 255}, {0, 0, 0}, {170, 170, 170}, {85, 85, 85}};
    for (const FrameFormat& destination : {F::RGB_U8(), F::BGR_U8(), F::BGRA_U8()}) {
        const FullFrame output = testsupport::convertWith(YCoCgDXT5toRGBTable(), input, destination);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(outputRgb(output, y, x), row[x]) << toString(destination) << " " << y << ", " << x;
            }
        }
    }
}

// Solid blocks of four colours over a 2 x 2 block frame: each lands on its own 4 x 4 pixels.
TEST(Dxt1Decode, PlacesEachBlockOnItsOwnPixels) {
    Bytes blocks;
    // With zero indices every pixel of a block takes colour0, so each block is solid red, green,
    // blue or white in 5:6:5.
    for (std::uint32_t colour : {0xF800u, 0x07E0u, 0x001Fu, 0xFFFFu}) {
        Dxt1Block{colour, 0, 0}.write(&*blocks.insert(blocks.end(), Dxt1Block::byteCount, 0));
    }
    const PackedFrame input = testsupport::packedFrame(F::RGB_DXT1(), 8, 8, blocks);
    const FullFrame output = testsupport::convertWith(YCoCgDXT5toRGBTable(), input, F::RGB_U8());
    // Blocks are placed in row-major order: block y / 4, x / 4.
    const Rgb colours[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(outputRgb(output, y, x), colours[y / 4][x / 4]) << y << ", " << x;
        }
    }
}

TEST(YCoCgDxt5Decode, UniformGreyBlock) {
    // The alpha half has endpoints 128 and 127 with zero indices, so every pixel's luma is 128.
    // The colour half carries a neutral chroma that decodes to grey.
    const Bytes block{128, 127, 0, 0, 0, 0, 0, 0, 0x03, 0x84, 0xE3, 0x7B, 0xAA, 0xAA, 0xAA, 0xAA};
    const PackedFrame input = testsupport::packedFrame(F::YCoCg_DXT5(), 4, 4, block);
    const FullFrame output = testsupport::convertWith(YCoCgDXT5toRGBTable(), input, F::BGRA_U8());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(testsupport::pixelValues(output.image(), y, x), (std::vector<double>{128, 128, 128, 255}));
        }
    }
}

// The alpha half carries luma: pixels 0-7 take alpha indices 0-7 of the palette 255 .. 36.
TEST(YCoCgDxt5Decode, LumaFollowsTheAlphaIndices) {
    // Alpha endpoints 255 and 0 give the luma palette 255, 0, 218, … 36. The colour half holds the
    // same endpoint and index values as UniformGreyBlock.
    Dxt5Block block{255, 0, 0, Dxt1Block{0x8403, 0x7BE3, 0xAAAAAAAAu}};
    for (int p = 0; p < 8; ++p) {
        // Pixels 8 to 15 keep index 0, which is 255.
        block.setAlphaIndex(p, static_cast<std::uint32_t>(p));
    }
    Bytes bytes(Dxt5Block::byteCount);
    block.write(bytes.data());
    const PackedFrame input = testsupport::packedFrame(F::YCoCg_DXT5(), 4, 4, bytes);
    const FullFrame output = testsupport::convertWith(YCoCgDXT5toRGBTable(), input, F::RGB_U8());
    const std::uint32_t luma[16] = {255, 0, 218, 182, 145, 109, 72, 36, 255, 255, 255, 255, 255, 255, 255, 255};
    for (int p = 0; p < 16; ++p) {
        // Pixel p sits at row p / 4, column p % 4.
        EXPECT_EQ(outputRgb(output, p / 4, p % 4), (Rgb{luma[p], luma[p], luma[p]})) << "pixel " << p;
    }
}

}  // namespace
