/*
 * Checks the byte layouts of the YCbCr blocks. Two plain 8-bit layouts are read and written back.
 * In a 5-byte layout, the top eight bits of each of four 10-bit samples take a byte each and their
 * low two bits share the fifth byte. An 8-byte layout holds 10- and 12-bit fields in two
 * little-endian 32-bit words. Both packed layouts are also swept over every value of each field
 * against the expected bits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "tests/convert/blocks/BlockBytesReference.h"

using namespace Framlith;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Yuyv422Block, BytesAreY0CbY1Cr) {
    const Bytes bytes{76, 170, 29, 181};
    const Yuyv422Block block = Yuyv422Block::read(bytes.data());
    EXPECT_EQ(block.y0, 76);
    EXPECT_EQ(block.cb, 170);
    EXPECT_EQ(block.y1, 29);
    EXPECT_EQ(block.cr, 181);
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

TEST(YCbCr420U8Block, BytesAreCbCrThenLumaTopLeftToBottomRight) {
    const Bytes bytes{10, 20, 1, 2, 3, 4};
    const YCbCr420U8Block block = YCbCr420U8Block::read(bytes.data());
    EXPECT_EQ(block.cb, 10);
    EXPECT_EQ(block.cr, 20);
    EXPECT_EQ((std::array<int, 4>{block.y[0], block.y[1], block.y[2], block.y[3]}), (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

struct Qx422Row {
    Bytes bytes;
    std::array<std::uint32_t, 4> full;  // Cb, Y0, Cr, Y1
    std::array<std::uint32_t, 4> top;
    friend void PrintTo(const Qx422Row& row, std::ostream* os) {
        *os << "Cb " << row.full[0] << " Y0 " << row.full[1] << " Cr " << row.full[2] << " Y1 " << row.full[3];
    }
};

// Puts the fields in byte order (Cb, Y0, Cr, Y1) so they compare against a row's arrays.
std::array<std::uint32_t, 4> samples(const YCbCr422U10Block& block) { return {block.cb, block.y0, block.cr, block.y1}; }

class Qx422Vectors : public testing::TestWithParam<Qx422Row> {};

TEST_P(Qx422Vectors, ReadsBothRulesAndWritesBack) {
    const Qx422Row& row = GetParam();
    EXPECT_EQ(samples(YCbCr422U10Block::read(row.bytes.data())), row.full);
    EXPECT_EQ(samples(YCbCr422U10Block::readTopBits(row.bytes.data())), row.top);
    const auto& f = row.full;
    EXPECT_EQ(testsupport::writtenBytes(YCbCr422U10Block{f[0], f[1], f[2], f[3]}), row.bytes);
}

// Byte 4 holds Cb's low bits at 6–7, then Y0 and Cr, with Y1 at 0–1. In the second row 0xD1 is 11
// 01 00 01, so Cb is 255·4 + 3 = 1023 and Cr is 107·4 = 428, while readTopBits keeps only the
// first four bytes.
INSTANTIATE_TEST_SUITE_P(Layouts, Qx422Vectors, testing::Values(
    Qx422Row{{0x80, 0xFF, 0x80, 0x00, 0xFF}, {515, 1023, 515, 3}, {128, 255, 128, 0}},
    Qx422Row{{255, 29, 107, 29, 0xD1}, {1023, 117, 428, 117}, {255, 29, 107, 29}},
    Qx422Row{{0, 0, 0, 0, 0xC0}, {3, 0, 0, 0}, {0, 0, 0, 0}},
    Qx422Row{{0, 0, 0, 0, 0x03}, {0, 0, 0, 3}, {0, 0, 0, 0}}));

// Each sample alone at every 10-bit value: its top byte and its two low bits, nothing else.
TEST(YCbCr422U10Block, EveryValueAtEverySampleLandsInItsOwnBits) {
    for (int k = 0; k < 4; ++k) {
        for (std::uint32_t v = 0; v < 1024; ++v) {
            std::array<std::uint32_t, 4> s{};
            s[k] = v;
            Bytes expected(5, 0);
            expected[k] = static_cast<std::uint8_t>(v >> 2);
            // Sample k's low two bits shift by 6 − 2k, from bits 6–7 for Cb down to bits 0–1 for
            // Y1.
            expected[4] = static_cast<std::uint8_t>((v & 3u) << (6 - 2 * k));
            ASSERT_EQ(testsupport::writtenBytes(YCbCr422U10Block{s[0], s[1], s[2], s[3]}), expected) << k << " " << v;
            ASSERT_EQ(samples(YCbCr422U10Block::read(expected.data())), s) << k << " " << v;
        }
    }
}

// Lists the fields in the order of the aggregate initialiser and of the layout table below.
std::array<std::uint32_t, 6> fields(const YCbCrA4224U12Block& b) { return {b.cb, b.cr, b.y0, b.y1, b.a0, b.a1}; }

TEST(YCbCrA4224U12Block, WordsWithBit31SetReadThroughTheMasks) {
    // word 0 = 512 << 22 (Cr, bit 31 set); word 1 = 1023 << 22 | 4095 << 10 | 512 (A0, Y0, Cb).
    const Bytes bytes{0x00, 0x00, 0x00, 0x80, 0x00, 0xFE, 0xFF, 0xFF};
    const YCbCrA4224U12Block block = YCbCrA4224U12Block::read(bytes.data());
    // With bit 31 set in both words, the fields at the top of each word must still come out at
    // their 10-bit values: 512 for Cr and 1023 for A0.
    EXPECT_EQ(fields(block), (std::array<std::uint32_t, 6>{512, 512, 4095, 0, 1023, 0}));
    EXPECT_EQ(testsupport::writtenBytes(block), bytes);
}

// Each field alone at every value of its width against the bit reference of the two words.
TEST(YCbCrA4224U12Block, EveryValueOfEveryFieldLandsInItsOwnBits) {
    struct Field {
        unsigned lowestBit;  // in the 64-bit little-endian number of both words
        unsigned width;
    };
    // Cb, Cr, Y0, Y1, A0, A1
    const Field layout[6] = {{32, 10}, {22, 10}, {42, 12}, {10, 12}, {54, 10}, {0, 10}};
    for (int k = 0; k < 6; ++k) {
        for (std::uint32_t v = 0; v < (1u << layout[k].width); ++v) {
            std::array<std::uint32_t, 6> f{};
            f[k] = v;
            Bytes expected(8, 0);
            testsupport::placeField(expected, layout[k].lowestBit, layout[k].width, v, false);
            ASSERT_EQ(testsupport::writtenBytes(YCbCrA4224U12Block{f[0], f[1], f[2], f[3], f[4], f[5]}), expected) << k << " " << v;
            ASSERT_EQ(fields(YCbCrA4224U12Block::read(expected.data())), f) << k << " " << v;
        }
    }
}

}  // namespace
