/*
 * Checks how the packing table scales, clamps and lays out samples. SampleCodes puts one value in
 * every channel of a 1 x 2 frame, packs it to DPX filled and SMPTE 2110, and reads the codes back
 * through the block readers. PackedBytes compares every output byte with golden vectors. A last
 * test checks that a one-pixel-wide frame packs only into a layout whose block is one pixel wide.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/encode/PackingTable.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"

using namespace testsupport;
using F = Tolvane::FrameFormat;
using Bytes = std::vector<std::uint8_t>;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Every conversion in this file goes through the packing table.
PackedFrame pack(const F& destination, const FullFrame& input) {
    return convertWith(Framlith::PackingTable(), input, destination);
}

// One sample value in every colour channel of a 1 x 2 frame; the codes read back through the
// layouts. -1: the source does not reach that depth.
struct CodeCase {
    F source;
    double sample;
    int code10;
    int code12;
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << Tolvane::toString(c.source) << " sample " << c.sample; }

class SampleCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(SampleCodes, ScaleClampAndRoundHalfUp) {
    const CodeCase& c = GetParam();
    // The channel count includes alpha where there is one, so every channel, alpha too, gets the
    // sample.
    const int channels = c.source.packing.valuesPerBlock().value();
    // Two identical pixels. DPX filled packs one pixel per block, so block (0, 1) holds the second
    // pixel. SMPTE 2110 packs both pixels into block (0, 0), so every sample in it must carry the
    // code.
    const FullFrame input = frameOfSamples(c.source, 1, 2, {2, std::vector<double>(channels, c.sample)});
    if (c.code10 >= 0) {
        const auto bytes = blockBytes(pack(F::RGB_DPX_FILLED(), input), 0, 1);
        const auto block = Framlith::DpxFilledBlock::read(bytes.data());
        EXPECT_EQ(block.c0, unsigned(c.code10));
        EXPECT_EQ(block.c1, unsigned(c.code10));
        EXPECT_EQ(block.c2, unsigned(c.code10));
    }
    if (c.code12 >= 0) {
        const auto bytes = blockBytes(pack(F::RGB_SMPTE_2110(), input), 0, 0);
        const auto block = Framlith::Smpte2110Block::read(bytes.data());
        for (std::uint32_t s : block.s) {
            EXPECT_EQ(s, unsigned(c.code12));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Vectors, SampleCodes, testing::Values(
    CodeCase{F::RGB_U8(), 0, 0, 0}, CodeCase{F::RGB_U8(), 1, 4, 16}, CodeCase{F::RGB_U8(), 128, 514, 2056},
    CodeCase{F::BGR_U8(), 255, 1023, 4095},
    CodeCase{F::BGR_U16(), 1, 0, 0}, CodeCase{F::BGRA_U16(), 32768, 512, 2048}, CodeCase{F::BGR_U16(), 65535, 1023, 4095},
    // 16384 is an exact half at 10 bits (511.5) and rounds up.
    CodeCase{F::ARGB_U15plus1(), 16384, 512, 2048}, CodeCase{F::ARGB_U15plus1(), 32767, 1023, 4095},
    CodeCase{F::ARGB_U15plus1(), 32768, 1023, 4095}, CodeCase{F::ARGB_U15plus1(), 40000, 1023, 4095},
    CodeCase{F::RGB_F32(), 0.5, 512, 2048}, CodeCase{F::BGR_F32(), 1.0, 1023, 4095}, CodeCase{F::BGRA_F32(), 1.5, 1023, 4095},
    CodeCase{F::RGB_F32(), -0.25, 0, 0}, CodeCase{F::BGRA_F32(), inf, 1023, 4095}, CodeCase{F::BGR_F32(), -inf, 0, 0},
    CodeCase{F::RGB_F32(), nan, 0, 0},
    // Bit copies keep the low bits and drop the rest.
    CodeCase{F::RGB_U10(), 1023, 1023, -1}, CodeCase{F::BGR_U10(), 1024, 0, -1}, CodeCase{F::RGB_U10(), 1025, 1, -1},
    CodeCase{F::RGB_U12(), 4095, -1, 4095}, CodeCase{F::BGR_U12(), 4096, -1, 0}));

class PackedBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(PackedBytes, LandInTheLayoutsBits) {
    const BytesCase& c = GetParam();
    const int columns = static_cast<int>(c.pixels.size());
    const PackedFrame output = pack(c.destination, frameOfSamples(c.source, 1, columns, c.pixels));
    EXPECT_EQ(allBytes(output), c.bytes) << c.what;
}

// Hex samples make each 12-bit value readable in the bytes. RGB_SMPTE_2110 writes 123 456 789 ABC
// DEF 012 back to back, high bits first, giving 12 34 56 78 9A BC DE F0 12.
const std::vector<std::vector<double>> twelveBitPair = {{0x123, 0x456, 0x789}, {0xABC, 0xDEF, 0x012}};
// The same two colours in B, G, R order, so the "from BGR" cases expect the same bytes as the RGB
// source.
const std::vector<std::vector<double>> twelveBitPairBgr = {{0x789, 0x456, 0x123}, {0x012, 0xDEF, 0xABC}};

INSTANTIATE_TEST_SUITE_P(Vectors, PackedBytes, testing::Values(
    BytesCase{"red", F::RGB_U8(), F::RGB_DPX_FILLED(), {{255, 0, 0}}, {0x00, 0x00, 0xC0, 0xFF}},
    BytesCase{"red", F::RGB_U8(), F::BGR_DPX_FILLED(), {{255, 0, 0}}, {0xFC, 0x0F, 0x00, 0x00}},
    BytesCase{"red from BGR", F::BGR_U8(), F::RGB_DPX_FILLED(), {{0, 0, 255}}, {0x00, 0x00, 0xC0, 0xFF}},
    BytesCase{"10-bit copy", F::RGB_U10(), F::RGB_DPX_FILLED(), {{1023, 341, 1}}, {0x04, 0x50, 0xD5, 0xFF}},
    BytesCase{"12-bit pair", F::RGB_U12(), F::RGB_DPX_PACKED(), twelveBitPair,
              {0x23, 0x61, 0x45, 0x89, 0xC7, 0xAB, 0xEF, 0x2D, 0x01}},
    BytesCase{"12-bit pair", F::RGB_U12(), F::BGR_DPX_PACKED(), twelveBitPair,
              {0x89, 0x67, 0x45, 0x23, 0x21, 0x01, 0xEF, 0xCD, 0xAB}},
    BytesCase{"12-bit pair", F::RGB_U12(), F::RGB_SMPTE_2110(), twelveBitPair,
              {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12}},
    BytesCase{"12-bit pair", F::RGB_U12(), F::BGR_SMPTE_2110(), twelveBitPair,
              {0x78, 0x94, 0x56, 0x12, 0x30, 0x12, 0xDE, 0xFA, 0xBC}},
    BytesCase{"12-bit pair from BGR", F::BGR_U12(), F::RGB_SMPTE_2110(), twelveBitPairBgr,
              {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12}},
    BytesCase{"12-bit pair from BGR", F::BGR_U12(), F::BGR_DPX_PACKED(), twelveBitPairBgr,
              {0x89, 0x67, 0x45, 0x23, 0x21, 0x01, 0xEF, 0xCD, 0xAB}},
    BytesCase{"floats with NaN and out of range", F::BGRA_F32(), F::RGB_SMPTE_2110(),
              {{0.25, 0.5, 1.0, 0.0}, {nan, -1.0, 2.0, 7.0}}, {0xFF, 0xF8, 0x00, 0x40, 0x0F, 0xFF, 0x00, 0x00, 0x00}},
    BytesCase{"ARGB takes R, G, B after alpha", F::ARGB_U8(), F::RGB_DPX_FILLED(), {{0, 255, 0, 0}},
              {0x00, 0x00, 0xC0, 0xFF}}));

TEST(Packing, OnePixelWidePacksIntoDpxFilledOnly) {
    // Three rows of one pixel each. DPX filled gives one red word per row, while the two-pixel
    // layouts refuse the frame.
    const FullFrame input = uniformFrame(F::RGB_U8(), 3, 1, {1, 0, 0, 1});
    const PackedFrame filled = pack(F::RGB_DPX_FILLED(), input);
    EXPECT_EQ(allBytes(filled), Bytes({0, 0, 0xC0, 0xFF, 0, 0, 0xC0, 0xFF, 0, 0, 0xC0, 0xFF}));
    for (const F& destination : {F::RGB_DPX_PACKED(), F::BGR_SMPTE_2110()}) {
        try {
            pack(destination, input);
            ADD_FAILURE() << "packed a one-pixel-wide frame into " << Tolvane::toString(destination);
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 1");
        }
    }
}

}  // namespace
