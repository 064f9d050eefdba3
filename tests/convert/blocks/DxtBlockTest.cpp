/*
 * Checks the DXT1 and DXT5 block layouts byte by byte. Each test reads crafted bytes into a block
 * and checks its fields and indices, then writes the block over a marker-filled buffer and expects
 * the same bytes back. The setters are checked on blocks that start full or empty, and the RGB565
 * helpers against a table of widened values and one split-and-pack round trip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "framlith/convert/blocks/Dxt1Block.h"
#include "framlith/convert/blocks/Dxt5Block.h"
#include "tests/convert/blocks/BlockBytesReference.h"

using namespace Framlith;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Dxt1Block, FieldsAreLittleEndianAndIndicesRunRowByRow) {
    // 0xE4 is binary 11 10 01 00, so each byte's 2-bit fields, read from the low end, give 0, 1,
    // 2, 3, and the four equal bytes repeat that for every row.
    const Bytes bytes{0xFF, 0xFF, 0x00, 0x00, 0xE4, 0xE4, 0xE4, 0xE4};
    const Dxt1Block block = Dxt1Block::read(bytes.data());
    EXPECT_EQ(block.colour0, 0xFFFFu);
    EXPECT_EQ(block.colour1, 0x0000u);
    for (int p = 0; p < 16; ++p) {
        EXPECT_EQ(block.index(p), static_cast<std::uint32_t>(p % 4)) << "pixel " << p;
    }
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

TEST(Dxt1Block, ColourBytesAreLowByteFirst) {
    // The index word reads as 0x80000001: pixel 0 takes its low two bits (1) and pixel 15 the top
    // two (0x80 >> 6 = 2).
    const Bytes bytes{0x00, 0xF8, 0x1F, 0x00, 0x01, 0x00, 0x00, 0x80};
    const Dxt1Block block = Dxt1Block::read(bytes.data());
    EXPECT_EQ(block.colour0, 0xF800u);
    EXPECT_EQ(block.colour1, 0x001Fu);
    EXPECT_EQ(block.index(0), 1u);
    EXPECT_EQ(block.index(15), 2u);
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

TEST(Dxt1Block, SetIndexTouchesOnlyItsPixel) {
    // Starting from all ones means setIndex must clear a pixel's old bits, not only OR in the new
    // ones.
    Dxt1Block block{0, 0, 0xFFFFFFFFu};
    for (int p = 0; p < 16; ++p) {
        block.setIndex(p, static_cast<std::uint32_t>(p % 4));
    }
    EXPECT_EQ(block.indices, 0xE4E4E4E4u);
}

TEST(Dxt5Block, AlphaIndicesFormOne48BitField) {
    // Pixel 5's index crosses from byte 3 into byte 4.
    const Bytes bytes{0, 0, 0x88, 0xC6, 0xFA, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    const Dxt5Block block = Dxt5Block::read(bytes.data());
    for (int p = 0; p < 16; ++p) {
        // Bytes 2 to 7, read as 0xFAC688, give the 3-bit fields 0, 1, 2 up to 7 from the low end,
        // and the upper 24 bits are zero.
        EXPECT_EQ(block.alphaIndex(p), p < 8 ? static_cast<std::uint32_t>(p) : 0u) << "pixel " << p;
    }
    Dxt5Block built{};
    for (int p = 0; p < 8; ++p) {
        built.setAlphaIndex(p, static_cast<std::uint32_t>(p));
    }
    EXPECT_EQ(testsupport::writtenBytes(built), bytes);
}

TEST(Dxt5Block, TopAlphaIndexReachesByte7) {
    Dxt5Block block{};
    // Pixel 15 sits at bits 45 to 47 of the 48-bit field, the top three bits of byte 7, so 7
    // becomes 0xE0.
    block.setAlphaIndex(15, 7);
    const Bytes bytes = testsupport::writtenBytes(block);
    EXPECT_EQ(bytes[7], 0xE0);
    EXPECT_EQ(Dxt5Block::read(bytes.data()).alphaIndex(15), 7u);
}

TEST(Dxt5Block, UniformGreyBlockFields) {
    // 0xAA is binary 10 repeated, so every colour index is 2; the colour words 0x8403 and 0x7BE3
    // are stored low byte first.
    const Bytes bytes{128, 127, 0, 0, 0, 0, 0, 0, 0x03, 0x84, 0xE3, 0x7B, 0xAA, 0xAA, 0xAA, 0xAA};
    const Dxt5Block block = Dxt5Block::read(bytes.data());
    EXPECT_EQ(block.alpha0, 128u);
    EXPECT_EQ(block.alpha1, 127u);
    EXPECT_EQ(block.alphaIndices, 0u);
    EXPECT_EQ(block.colour.colour0, 0x8403u);
    EXPECT_EQ(block.colour.colour1, 0x7BE3u);
    EXPECT_EQ(block.colour.index(7), 2u);
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

struct ExpansionRow {
    unsigned bits;
    std::uint32_t field;
    std::uint32_t expanded;
    friend void PrintTo(const ExpansionRow& row, std::ostream* os) { *os << row.bits << "-bit " << row.field; }
};

class Rgb565Expansion : public testing::TestWithParam<ExpansionRow> {};

TEST_P(Rgb565Expansion, WidensTheField) {
    const ExpansionRow& row = GetParam();
    EXPECT_EQ(row.bits == 5 ? expandRgb565Field5(row.field) : expandRgb565Field6(row.field), row.expanded);
}

// Each width must reach 0 and 255 at its ends, and the inner values pin the rounding, so a change
// in how a field is widened shows here.
INSTANTIATE_TEST_SUITE_P(Fields, Rgb565Expansion, testing::Values(
    ExpansionRow{5, 0, 0}, ExpansionRow{5, 1, 8}, ExpansionRow{5, 3, 25}, ExpansionRow{5, 20, 164},
    ExpansionRow{5, 25, 205}, ExpansionRow{5, 29, 238}, ExpansionRow{5, 31, 255},
    ExpansionRow{6, 0, 0}, ExpansionRow{6, 53, 214}, ExpansionRow{6, 63, 255}));

TEST(Rgb565, FieldsSplitAndPackBack) {
    // 0x8403 is 10000 100000 00011 in binary: red is the top 5 bits, green the next 6 and blue the
    // low 5.
    const std::uint32_t colour = 0x8403;  // 16, 32, 3
    EXPECT_EQ(rgb565Red(colour), 16u);
    EXPECT_EQ(rgb565Green(colour), 32u);
    EXPECT_EQ(rgb565Blue(colour), 3u);
    EXPECT_EQ(packRgb565(16, 32, 3), colour);
    const Rgb888 red = expandRgb565(0xF800);
    EXPECT_EQ(red.red, 255u);
    EXPECT_EQ(red.green, 0u);
    EXPECT_EQ(red.blue, 0u);
}

}  // namespace
