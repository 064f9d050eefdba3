#include "mediafile/MediaHeaderFormatTable.h"

#include <gtest/gtest.h>

#include "mediafile/MediaHeaderFormatCodeTable.h"
#include "tests/support/Presets.h"

namespace {

using Tolvane::FrameFormat;
using F = FrameFormat;

struct CodeRow {
    std::uint32_t code;
    FrameFormat format;
};

void PrintTo(const CodeRow& row, std::ostream* os) { *os << std::hex << row.code; }

class ReadFormatCode : public testing::TestWithParam<CodeRow> {};

TEST_P(ReadFormatCode, NamesItsFormat) {
    const auto& table = Framlith::mediaHeaderFormatTable();
    const auto found = table.find(GetParam().code);
    ASSERT_NE(found, table.end());
    EXPECT_EQ(found->second, GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(AllRows, ReadFormatCode,
                         testing::Values(CodeRow{0x200, F::RGB_U8()}, CodeRow{0x202, F::BGR_U8()},
                                         CodeRow{0x204, F::RGBA_U8()}, CodeRow{0x206, F::BGRA_U8()},
                                         CodeRow{0x1200, F::RGB_DPX_FILLED()}, CodeRow{0x1202, F::BGR_DPX_FILLED()},
                                         CodeRow{0x10200, F::RGB_SMPTE_2110()}, CodeRow{0x10202, F::BGR_SMPTE_2110()},
                                         CodeRow{0x8, F::YUYV_422()}, CodeRow{0x1108, F::YCbCr422_U10()},
                                         CodeRow{0x1100C, F::YCbCrA4224_U12()}, CodeRow{0x40, F::YCbCr420_U8()},
                                         CodeRow{0x20000000, F::YCoCg_DXT5()}));

// The file is the one contract between the two plug-ins: what the writer codes, the reader names.
TEST(MediaHeaderFormatTable, IsTheWritersTableReversedWithoutDxt1) {
    const auto& read = Framlith::mediaHeaderFormatTable();
    const auto& written = Framlith::mediaHeaderFormatCodeTable();
    EXPECT_EQ(read.size(), 13u);
    for (const auto& [format, code] : written) {
        const auto found = read.find(code);
        if (format == F::RGB_DXT1()) {
            EXPECT_EQ(found, read.end());
        } else {
            ASSERT_NE(found, read.end()) << toString(format);
            EXPECT_EQ(found->second, format);
        }
    }
}

TEST(MediaHeaderFormatTable, CodesPrintAsLowerCaseHexOfFourDigitsAtLeast) {
    const std::pair<std::uint32_t, const char*> rows[] = {
        {0x83F0, "83f0"}, {5, "0005"}, {0x20000000, "20000000"}, {0, "0000"}, {0xFFFFFFFF, "ffffffff"}};
    for (const auto& [code, text] : rows) EXPECT_EQ(Framlith::formatCodeText(code), text);
}

}  // namespace
