/*
 * Checks the table that maps each frame format the writer stores to its 32-bit header code. A
 * parameterized test looks up each of fourteen listed formats and compares its code. A second test
 * checks the size, that no code repeats and that four listed presets are absent. A third test
 * rebuilds the table by reversing the reader's code-to-format table and adding the DXT1 row, then
 * requires the two to be equal.
 */
#include "mediafile/MediaHeaderFormatCodeTable.h"
#include "mediafile/MediaHeaderFormatTable.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/Presets.h"

using namespace Tolvane;

namespace {

// One expected entry: the preset to look up and the code the table must hold for it.
struct CodeRow {
    FrameFormat format;
    std::uint32_t code;
};

// gtest prints parameters through this overload, so a failing row is named by its format.
void PrintTo(const CodeRow& row, std::ostream* os) { *os << toString(row.format); }

class WrittenFormatCode : public testing::TestWithParam<CodeRow> {};

TEST_P(WrittenFormatCode, MapsTheFormatToItsCode) {
    const auto& table = Framlith::mediaHeaderFormatCodeTable();
    const auto found = table.find(GetParam().format);
    // ASSERT rather than EXPECT, so the dereference below never reaches end().
    ASSERT_NE(found, table.end());
    EXPECT_EQ(found->second, GetParam().code);
}

using F = FrameFormat;
INSTANTIATE_TEST_SUITE_P(AllRows, WrittenFormatCode, testing::Values(
    CodeRow{F::RGB_U8(), 0x200},
    CodeRow{F::BGR_U8(), 0x202},
    CodeRow{F::RGBA_U8(), 0x204},
    CodeRow{F::BGRA_U8(), 0x206},
    CodeRow{F::RGB_DPX_FILLED(), 0x1200},
    CodeRow{F::BGR_DPX_FILLED(), 0x1202},
    CodeRow{F::RGB_SMPTE_2110(), 0x10200},
    CodeRow{F::BGR_SMPTE_2110(), 0x10202},
    CodeRow{F::YUYV_422(), 0x8},
    CodeRow{F::YCbCr422_U10(), 0x1108},
    CodeRow{F::YCbCrA4224_U12(), 0x1100C},
    CodeRow{F::YCbCr420_U8(), 0x40},
    CodeRow{F::YCoCg_DXT5(), 0x20000000},
    CodeRow{F::RGB_DXT1(), 0x83F0}));

TEST(MediaHeaderFormatCodeTable, HoldsFourteenDistinctCodesAndNoOtherPreset) {
    const auto& table = Framlith::mediaHeaderFormatCodeTable();
    EXPECT_EQ(table.size(), 14u);
    std::set<std::uint32_t> codes;
    for (const auto& entry : table)
        codes.insert(entry.second);
    // The set drops repeats, so the sizes match only when codes are distinct; two formats both
    // coded 0x200 would leave 13 codes for 14 entries.
    EXPECT_EQ(codes.size(), table.size());
    for (const FrameFormat& unwritten : {F::BGRA_F32(), F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::ARGB_U8()})
        EXPECT_EQ(table.count(unwritten), 0u) << toString(unwritten);
}

// What the writer stores, the reader maps back to the same format; DXT1 alone is written and refused.
TEST(MediaHeaderFormatCodeTable, IsTheReadersTableReversedPlusDxt1) {
    Framlith::MediaHeaderFormatCodes reversed;
    for (const auto& [code, format] : Framlith::mediaHeaderFormatTable())
        reversed.emplace(format, code);
    // Equality then requires the writer to hold every reader entry with the same code, and nothing
    // beyond them but this added row.
    reversed.emplace(F::RGB_DXT1(), 0x83F0u);
    EXPECT_EQ(Framlith::mediaHeaderFormatCodeTable(), reversed);
}

}  // namespace
