/*
 * Tests the RGB to YCoCg-DXT5 table (and its DXT1 entry) layer by layer. It covers the per-pixel
 * CoCgAY transform, whole uniform blocks against fixed bytes, the compressor's separate steps
 * (chroma scale choice, luma alpha indices and the diagonal swap) and frame-level behaviour. The
 * step tests call the compressor's stage functions in the order the compressor uses them: bounds
 * before scale. Blocks cover 4x4 pixels, so input frames here are 4x4 or 8x8.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/encode/CoCgAY.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"
#include "framlith/convert/encode/YCoCgDxt5Compressor.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"

using namespace testsupport;
using F = Tolvane::FrameFormat;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Goes through the table keyed by the destination and the input's own format, as a caller would.
PackedFrame compress(const F& destination, const FullFrame& input) {
    return convertWith(Framlith::RGBtoYCoCgDXT5Table(), input, destination);
}

// The coCgAY channels are Co, Cg, a fixed third byte, then Y. The fourth byte carries luma because
// the DXT5 alpha half encodes it.
struct CoCgAYCase {
    cv::Vec3b rgb;
    cv::Vec4b coCgAY;
};

void PrintTo(const CoCgAYCase& c, std::ostream* os) { *os << "RGB " << c.rgb; }

class CoCgAYPixels : public testing::TestWithParam<CoCgAYCase> {};

TEST_P(CoCgAYPixels, RoundTowardMinusInfinityAndSaturate) {
    const CoCgAYCase& c = GetParam();
    // Red 255 traced: Co = floor((510 + 2) / 4) + 128 = 256, saturated to 255; Cg = floor(-253 /
    // 4) + 128 = 64; Y = floor(257 / 4) = 64.
    EXPECT_EQ(Framlith::rgbToCoCgAY<Framlith::RgbU8>(c.rgb), c.coCgAY);
    const cv::Vec3b bgr(c.rgb[2], c.rgb[1], c.rgb[0]);
    // The same case is run through the BGR layout with the channels reversed, so one vector covers
    // both channel orders.
    EXPECT_EQ(Framlith::rgbToCoCgAY<Framlith::BgrU8>(bgr), c.coCgAY);
}

INSTANTIATE_TEST_SUITE_P(Vectors, CoCgAYPixels, testing::Values(
    CoCgAYCase{{255, 0, 0}, {255, 64, 127, 64}},  // Co saturated from 256
    CoCgAYCase{{0, 255, 0}, {128, 255, 127, 128}},
    CoCgAYCase{{0, 0, 255}, {1, 64, 127, 64}},    // Cg -254 / 4 rounds down to -64
    CoCgAYCase{{255, 0, 255}, {128, 1, 127, 128}},
    CoCgAYCase{{128, 128, 128}, {128, 128, 127, 128}},
    CoCgAYCase{{255, 255, 255}, {128, 128, 127, 255}},
    CoCgAYCase{{0, 0, 0}, {128, 128, 127, 0}}));

struct UniformCase {
    const char* what;
    F destination;
    F source;
    // This one sample is copied to all 16 pixels, so the block is uniform.
    std::vector<double> samples;
    Bytes block;
};

void PrintTo(const UniformCase& c, std::ostream* os) { *os << c.what << " to " << Tolvane::toString(c.destination); }

class UniformBlocks : public testing::TestWithParam<UniformCase> {};

TEST_P(UniformBlocks, CompressToTheExpectedBytes) {
    const UniformCase& c = GetParam();
    // A 4x4 frame is exactly one block, so block (0,0) is the whole output.
    const FullFrame input = frameOfSamples(c.source, 4, 4, std::vector<std::vector<double>>(16, c.samples));
    EXPECT_EQ(blockBytes(compress(c.destination, input), 0, 0), c.block) << c.what;
}

// The colour half shared by the neutral cases: grey, white and black all give Co = Cg = 128, so
// only the luma half differs between them.
const Bytes greyChroma = {0x03, 0x84, 0xE3, 0x7B, 0xAA, 0xAA, 0xAA, 0xAA};

// head is taken by value, so the caller's first operand is left unchanged.
Bytes concat(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

INSTANTIATE_TEST_SUITE_P(Vectors, UniformBlocks, testing::Values(
    UniformCase{"grey", F::YCoCg_DXT5(), F::RGB_U8(), {128, 128, 128}, concat({128, 127, 0, 0, 0, 0, 0, 0}, greyChroma)},
    UniformCase{"white", F::YCoCg_DXT5(), F::BGRA_U8(), {255, 255, 255, 0}, concat({255, 254, 0, 0, 0, 0, 0, 0}, greyChroma)},
    UniformCase{"black", F::YCoCg_DXT5(), F::RGBA_U8(), {0, 0, 0, 255},
                concat({0, 0, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24}, greyChroma)},
    UniformCase{"DXT1 (200, 100, 50)", F::RGB_DXT1(), F::RGBA_U8(), {200, 100, 50, 17},
                {0x26, 0xCB, 0x26, 0xCB, 0, 0, 0, 0}}));

// Pure red reaches 127 from the chroma centre: scale 1, so the scale code (blue field) is 0.
TEST(YCoCgDxt5, PureRedBlockUsesScaleOne) {
    const auto block = blockBytes(
        compress(F::YCoCg_DXT5(), frameOfSamples(F::BGR_U8(), 4, 4, {16, {0, 0, 255}})), 0, 0);
    const auto dxt5 = Framlith::Dxt5Block::read(block.data());
    // The blue field of each endpoint holds the scale code.
    EXPECT_EQ(Framlith::rgb565Blue(dxt5.colour.colour0), 0u);
    EXPECT_EQ(Framlith::rgb565Blue(dxt5.colour.colour1), 0u);
}

// The scale follows the largest chroma distance from 128 over both endpoints: below 32 gives
// 4, below 64 gives 2, otherwise 1; the scale byte of both endpoints becomes (scale - 1) x 8.
TEST(YCoCgDxt5, ScaleSteps) {
    struct Step {
        std::uint8_t co;
        std::uint8_t scaleByte;
        std::uint8_t scaledCo;
    };
    // Only pixel 0 leaves 128, so the largest distance is |co - 128|. For example, 159 is 31 from
    // 128, giving scale 4, byte 3 x 8 = 24 and (31 x 4) + 128 = 252. 160 is 32 away, giving scale
    // 2, byte 8 and 192. 97 is 31 below, giving 128 - 124 = 4.
    for (const Step& step : {Step{159, 24, 252}, Step{160, 8, 192}, Step{191, 8, 254}, Step{192, 0, 192},
                             Step{97, 24, 4}, Step{96, 8, 64}}) {
        // The array starts zeroed and only Co and Cg are set, so luma stays 0 and does not affect
        // the scale.
        Framlith::DxtBlockPixels pixels{};
        for (int i = 0; i < 16; ++i) {
            pixels.at(i, Framlith::kCo) = i == 0 ? step.co : 128;
            pixels.at(i, Framlith::kCg) = 128;
        }
        Framlith::DxtEndpoint min;
        Framlith::DxtEndpoint max;
        Framlith::findYCoCgBounds(pixels, min, max);
        // The scale must come after the bounds: it is chosen from the min and max endpoints and
        // then also rewrites the pixels' Co and Cg.
        Framlith::applyCoCgScale(pixels, min, max);
        EXPECT_EQ(min[Framlith::kScale], step.scaleByte) << int(step.co);
        EXPECT_EQ(max[Framlith::kScale], step.scaleByte) << int(step.co);
        EXPECT_EQ(pixels.at(0, Framlith::kCo), step.scaledCo) << int(step.co);
    }
}

// Alpha ramp 255 .. 0: each luma takes the index of the ramp value it is nearest to, with the
// thresholds of the compressor (ties and the ends included).
TEST(YCoCgDxt5, LumaIndicesAgainstTheEightValueRamp) {
    struct Pick {
        std::uint8_t y;
        unsigned index;
    };
    // With lo 0 and hi 255 the boundaries fall between 18/19, 54/55, 90/91, 127/128, 163/164,
    // 200/201 and 236/237. The index runs 1 (the min end), 7, 6 down to 2, then 0 (the max end).
    const Pick picks[16] = {{0, 1},   {18, 1},  {19, 7},  {54, 7},  {55, 6},   {90, 6},   {91, 5},   {127, 5},
                            {128, 4}, {163, 4}, {164, 3}, {200, 3}, {201, 2},  {236, 2},  {237, 0},  {255, 0}};
    Framlith::DxtBlockPixels pixels{};
    for (int i = 0; i < 16; ++i) {
        pixels.at(i, Framlith::kY) = picks[i].y;
    }
    // Zeroed so that only the alpha indices written below can differ.
    Framlith::Dxt5Block block{};
    Framlith::writeAlphaIndices(block, pixels, 0, 255);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(block.alphaIndex(i), picks[i].index) << "luma " << int(picks[i].y);
    }
}

// Red and green lie on the Co-Cg box's other diagonal: the endpoints' Cg are swapped so that the
// palette line runs through both.
TEST(YCoCgDxt5, PixelsOnTheOtherDiagonalSwapTheEndpointsCg) {
    // The top two rows are red (high Co, low Cg) and the bottom two green (low Co, high Cg), so
    // the pixels run against the Co-Cg box's main diagonal.
    const FullFrame input = frameOf(F::RGB_U8(), 4, 4, [](int row, int) {
        return row < 2 ? Colour{1, 0, 0, 1} : Colour{0, 1, 0, 1};
    });
    const auto block = blockBytes(compress(F::YCoCg_DXT5(), input), 0, 0);
    const auto dxt5 = Framlith::Dxt5Block::read(block.data());
    // In this block the red field of an endpoint carries Co and the green field Cg. colour0 has
    // the larger Co but the smaller Cg, which shows the Cg ends were swapped.
    EXPECT_GT(Framlith::rgb565Red(dxt5.colour.colour0), Framlith::rgb565Red(dxt5.colour.colour1));
    EXPECT_LT(Framlith::rgb565Green(dxt5.colour.colour0), Framlith::rgb565Green(dxt5.colour.colour1));
}

TEST(DxtConversions, EightByEightGivesTwoByTwoBlocks) {
    // The Mat is laid out in blocks, 8 / 4 = 2 each way, while rows() and cols() still report the
    // frame's pixel size.
    const PackedFrame output = compress(F::YCoCg_DXT5(), FullFrame(F::BGRA_U8(), 8, 8));
    EXPECT_EQ(output.image().rows, 2);
    EXPECT_EQ(output.image().cols, 2);
    EXPECT_EQ(output.rows(), 8);
    EXPECT_EQ(output.cols(), 8);
}

TEST(DxtConversions, CalledWithAnotherDestinationTheyNameBoth) {
    struct Case {
        F destination;
        F source;
        F requested;
        std::string message;
    };
    const Case cases[] = {
        {F::YCoCg_DXT5(), F::RGB_U8(), F::RGB_DXT1(),
         "DXT5 conversion destination format only supports YCoCg_U8_YCoCg-DXT5, no support for  RGB_U8_RGB-DXT1"},
        {F::RGB_DXT1(), F::RGBA_U8(), F::YCoCg_DXT5(),
         "DXT1 conversion destination format only supports RGB_U8_RGB-DXT1, no support for  YCoCg_U8_YCoCg-DXT5"},
    };
    for (const Case& c : cases) {
        // Each converter is fetched for its proper pair and then called with the other DXT format,
        // which it must refuse with a runtime_error.
        const auto convert = Framlith::RGBtoYCoCgDXT5Table().at({c.destination, c.source});
        try {
            convert(FullFrame(c.source, 4, 4), c.requested);
            // Reached only if the call returned normally.
            ADD_FAILURE() << "accepted " << Tolvane::toString(c.requested);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
