/*
 * Checks two 9-byte layouts of six 12-bit samples: one is read as a big-endian number with sample
 * 0 at the top, the other as a little-endian number with sample 0 at the bottom. It also checks a
 * 4-byte layout of three 10-bit samples in a little-endian word. Crafted vectors are read and
 * written back, and every value at every position is compared with placeField's bit-by-bit
 * reference.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "tests/convert/blocks/BlockBytesReference.h"

using namespace Framlith;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::array<std::uint32_t, 6>;

// Copies the six samples into an array so that a whole block compares in one EXPECT_EQ.
template <typename Block>
Samples samplesOf(const Block& block) {
    return {block.s[0], block.s[1], block.s[2], block.s[3], block.s[4], block.s[5]};
}

// Builds a zeroed block from six samples and returns what its write produces over the marker
// bytes.
template <typename Block>
Bytes bytesOf(const Samples& samples) {
    Block block{};
    for (int k = 0; k < 6; ++k) {
        block.s[k] = samples[k];
    }
    return testsupport::writtenBytes(block);
}

struct TwelveBitRow {
    Bytes bytes;
    Samples smpte;
    Samples dpxPacked;
    friend void PrintTo(const TwelveBitRow& row, std::ostream* os) { *os << "smpte s0 " << row.smpte[0]; }
};

class TwelveBitVectors : public testing::TestWithParam<TwelveBitRow> {};

TEST_P(TwelveBitVectors, ReadAndWriteBothOrders) {
    const TwelveBitRow& row = GetParam();
    EXPECT_EQ(samplesOf(Smpte2110Block::read(row.bytes.data())), row.smpte);
    EXPECT_EQ(samplesOf(DpxPackedBlock::read(row.bytes.data())), row.dpxPacked);
    EXPECT_EQ(bytesOf<Smpte2110Block>(row.smpte), row.bytes);
    EXPECT_EQ(bytesOf<DpxPackedBlock>(row.dpxPacked), row.bytes);
}

// In the first row, the little-endian reading takes sample 0 from byte 0 plus the low nibble of
// byte 1 (0x412), and sample 1 from the high nibble of byte 1 and all of byte 2 (0x563). The
// second row shows the same split on 0xFF 0xF0.
INSTANTIATE_TEST_SUITE_P(Layouts, TwelveBitVectors, testing::Values(
    TwelveBitRow{{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12},
                 {0x123, 0x456, 0x789, 0xABC, 0xDEF, 0x012},
                 {0x412, 0x563, 0xA78, 0xBC9, 0x0DE, 0x12F}},
    TwelveBitRow{{0xFF, 0xF0, 0, 0, 0, 0, 0, 0, 0}, {0xFFF, 0, 0, 0, 0, 0}, {0x0FF, 0x00F, 0, 0, 0, 0}},
    TwelveBitRow{Bytes(9, 0xFF), {4095, 4095, 4095, 4095, 4095, 4095}, {4095, 4095, 4095, 4095, 4095, 4095}}));

// Every value at every position against a bit-by-bit reference: catches swapped nibbles, swapped
// samples and bits leaking into a neighbour.
TEST(TwelveBitPositions, EveryValueAtEverySampleMatchesTheBitReference) {
    for (int k = 0; k < 6; ++k) {
        for (std::uint32_t v = 0; v < 4096; ++v) {
            Samples samples{};
            samples[k] = v;
            Bytes smpte(9, 0);
            // The big-endian sample k spans bits 60 − 12k to 71 − 12k, so sample 0 fills the first
            // byte and a half.
            testsupport::placeField(smpte, 60 - 12 * k, 12, v, true);
            Bytes dpx(9, 0);
            testsupport::placeField(dpx, 12 * k, 12, v, false);

            // ASSERT stops the test at the first mismatch, so one misplaced bit does not print
            // thousands of failures.
            ASSERT_EQ(bytesOf<Smpte2110Block>(samples), smpte) << "sample " << k << " value " << v;
            ASSERT_EQ(bytesOf<DpxPackedBlock>(samples), dpx) << "sample " << k << " value " << v;
            ASSERT_EQ(samplesOf(Smpte2110Block::read(smpte.data())), samples) << "sample " << k << " value " << v;
            ASSERT_EQ(samplesOf(DpxPackedBlock::read(dpx.data())), samples) << "sample " << k << " value " << v;
        }
    }
}

TEST(TwelveBitPositions, WriteKeepsEachSampleToTwelveBits) {
    Samples wide{};
    // 0xF5A5 carries bits above the twelfth; its bytes must equal those of 0x5A5, so nothing
    // spills into samples 1 or 3.
    wide[2] = 0xF000 | 0x5A5;
    Samples narrow{};
    narrow[2] = 0x5A5;
    EXPECT_EQ(bytesOf<Smpte2110Block>(wide), bytesOf<Smpte2110Block>(narrow));
    EXPECT_EQ(bytesOf<DpxPackedBlock>(wide), bytesOf<DpxPackedBlock>(narrow));
}

struct FilledRow {
    Bytes bytes;
    std::uint32_t c0, c1, c2;
    friend void PrintTo(const FilledRow& row, std::ostream* os) { *os << row.c0 << " " << row.c1 << " " << row.c2; }
};

class DpxFilledReads : public testing::TestWithParam<FilledRow> {};

TEST_P(DpxFilledReads, SamplesOfTheLittleEndianWord) {
    const FilledRow& row = GetParam();
    const DpxFilledBlock block = DpxFilledBlock::read(row.bytes.data());
    EXPECT_EQ(block.c0, row.c0);
    EXPECT_EQ(block.c1, row.c1);
    EXPECT_EQ(block.c2, row.c2);
}

// The word holds c0 at bits 22 to 31, c1 at 12 to 21 and c2 at 2 to 11. The byte 0x03 sets only
// bits 0 and 1, so every sample reads as 0.
INSTANTIATE_TEST_SUITE_P(Layouts, DpxFilledReads, testing::Values(
    FilledRow{{0x00, 0x00, 0xC0, 0xFF}, 1023, 0, 0},
    FilledRow{{0x03, 0x00, 0x00, 0x00}, 0, 0, 0},
    FilledRow{{0xFF, 0xFF, 0xFF, 0xFF}, 1023, 1023, 1023},
    FilledRow{{0xFC, 0x0F, 0x00, 0x00}, 0, 0, 1023},
    FilledRow{{0x00, 0xF0, 0x3F, 0x00}, 0, 1023, 0}));

TEST(DpxFilledPositions, EveryValueAtEverySampleMatchesTheBitReference) {
    const unsigned lowestBit[3] = {22, 12, 2};
    for (int k = 0; k < 3; ++k) {
        for (std::uint32_t v = 0; v < 1024; ++v) {
            DpxFilledBlock block{};
            (k == 0 ? block.c0 : k == 1 ? block.c1 : block.c2) = v;
            Bytes expected(4, 0);
            testsupport::placeField(expected, lowestBit[k], 10, v, false);
            ASSERT_EQ(testsupport::writtenBytes(block), expected) << "sample " << k << " value " << v;
            const DpxFilledBlock read = DpxFilledBlock::read(expected.data());
            ASSERT_EQ(read.c0, block.c0);
            ASSERT_EQ(read.c1, block.c1);
            ASSERT_EQ(read.c2, block.c2);
        }
    }
}

TEST(DpxFilledPositions, WritesTheTwoLowBitsAsZero) {
    // 0xFC in byte 0 shows that bits 0 and 1 are written as zero rather than left at the 0xEE
    // marker.
    EXPECT_EQ(testsupport::writtenBytes(DpxFilledBlock{1023, 1023, 1023}), (Bytes{0xFC, 0xFF, 0xFF, 0xFF}));
}

}  // namespace
