/*
 * Ties the writer's format-to-code table to the reader's code-to-format lookup, so that a file
 * written by one is named correctly by the other. Each row lists a code, its format and whether
 * the reader accepts it. The parameterized test checks that the writer gives that code and that
 * findMediaHeaderFormat returns the same format, or null for the refused row. Further tests check
 * the table sizes, that codes are distinct and that some presets are absent, and fix how
 * formatCodeText prints a code.
 */
#include "framlith/mediafile/MediaHeaderFormatTable.h"

#include <gtest/gtest.h>

#include <set>

#include "framlith/mediafile/MediaHeaderFormatCodeTable.h"
#include "tests/support/Presets.h"

namespace {

using Tolvane::FrameFormat;
using F = FrameFormat;

// The file is the one contract between the two plug-ins: what the writer codes, the reader names.
struct CodeRow {
    std::uint32_t code;
    FrameFormat format;
    // False only for the row the writer stores but the reader refuses, where a null lookup is the
    // expected result.
    bool readable;
};

// Prints the code in hex, so failure output reads like the table below.
void PrintTo(const CodeRow& row, std::ostream* os) { *os << std::hex << row.code << " " << toString(row.format); }

class MediaHeaderFormatCode : public testing::TestWithParam<CodeRow> {};

TEST_P(MediaHeaderFormatCode, IsWrittenForItsFormatAndReadBackUnlessRefused) {
    const CodeRow& row = GetParam();
    const auto& written = Framlith::mediaHeaderFormatCodeTable();
    const auto coded = written.find(row.format);
    ASSERT_NE(coded, written.end());
    EXPECT_EQ(coded->second, row.code);

    // The reader's lookup gives a pointer, null when the code names no readable format.
    const FrameFormat* named = Framlith::findMediaHeaderFormat(row.code);
    if (row.readable) {
        // ASSERT so that the dereference on the next line never sees null.
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(*named, row.format);
    } else {
        EXPECT_EQ(named, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(AllRows, MediaHeaderFormatCode, testing::Values(
    CodeRow{0x200, F::RGB_U8(), true},
    CodeRow{0x202, F::BGR_U8(), true},
    CodeRow{0x204, F::RGBA_U8(), true},
    CodeRow{0x206, F::BGRA_U8(), true},
    CodeRow{0x1200, F::RGB_DPX_FILLED(), true},
    CodeRow{0x1202, F::BGR_DPX_FILLED(), true},
    CodeRow{0x10200, F::RGB_SMPTE_2110(), true},
    CodeRow{0x10202, F::BGR_SMPTE_2110(), true},
    CodeRow{0x8, F::YUYV_422(), true},
    CodeRow{0x1108, F::YCbCr422_U10(), true},
    CodeRow{0x1100C, F::YCbCrA4224_U12(), true},
    CodeRow{0x40, F::YCbCr420_U8(), true},
    CodeRow{0x20000000, F::YCoCg_DXT5(), true},
    CodeRow{0x83F0, F::RGB_DXT1(), false}));

TEST(MediaHeaderFormatTables, WriteFourteenDistinctCodesReadThirteenAndNoOtherPreset) {
    const auto& written = Framlith::mediaHeaderFormatCodeTable();
    EXPECT_EQ(written.size(), 14u);
    // The reader holds one entry fewer than the writer: 14 written minus the one refused DXT1 row.
    EXPECT_EQ(Framlith::mediaHeaderFormatTable().size(), 13u);
    std::set<std::uint32_t> codes;
    for (const auto& entry : written)
        codes.insert(entry.second);
    EXPECT_EQ(codes.size(), written.size());
    for (const FrameFormat& unwritten : {F::BGRA_F32(), F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::ARGB_U8()})
        EXPECT_EQ(written.count(unwritten), 0u) << toString(unwritten);
}

TEST(MediaHeaderFormatTable, CodesPrintAsLowerCaseHexOfFourDigitsAtLeast) {
    const std::pair<std::uint32_t, const char*> rows[] = {
        {0x83F0, "83f0"}, {5, "0005"}, {0x20000000, "20000000"}, {0, "0000"}, {0xFFFFFFFF, "ffffffff"}};
    for (const auto& [code, text] : rows) EXPECT_EQ(Framlith::formatCodeText(code), text);
}

}  // namespace
