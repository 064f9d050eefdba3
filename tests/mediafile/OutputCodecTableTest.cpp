/*
 * Checks the list of output codecs offered as a choice. One index selects both a format from
 * outputCodecTable and its display text from outputCodecNames. Each chosen format must also have a
 * code in the writer's table, so that any codec offered can be written. A last test fixes the
 * count at nine and requires a null pointer after the last name.
 */
#include "framlith/mediafile/OutputCodecTable.h"

#include <gtest/gtest.h>

#include <string>

#include "framlith/mediafile/MediaHeaderFormatCodeTable.h"
#include "tests/support/Presets.h"

using namespace Tolvane;

namespace {

struct CodecRow {
    std::size_t index;
    const char* knobText;
    FrameFormat format;
};

void PrintTo(const CodecRow& row, std::ostream* os) { *os << row.index << " " << row.knobText; }

class OutputCodec : public testing::TestWithParam<CodecRow> {};

TEST_P(OutputCodec, IndexGivesKnobTextAndFormatAndTheFormatHasAFileCode) {
    const CodecRow& row = GetParam();
    // ASSERT so the indexing below stays in range.
    ASSERT_LT(row.index, Framlith::outputCodecTable().size());
    EXPECT_EQ(Framlith::outputCodecTable()[row.index], row.format);
    EXPECT_STREQ(Framlith::outputCodecNames()[row.index], row.knobText);
    // A count of 1 means the writer has a header code for this format.
    EXPECT_EQ(Framlith::mediaHeaderFormatCodeTable().count(row.format), 1u);
}

using F = FrameFormat;
INSTANTIATE_TEST_SUITE_P(AllCodecs, OutputCodec, testing::Values(
    CodecRow{0, "8-bit YCoCg DXT5", F::YCoCg_DXT5()},
    CodecRow{1, "8-bit YCbCr 4:2:0", F::YCbCr420_U8()},
    CodecRow{2, "8-bit YCbCr 4:2:2", F::YUYV_422()},
    CodecRow{3, "10-bit YCbCr 4:2:2", F::YCbCr422_U10()},
    CodecRow{4, "12-bit RGB 4:4:4", F::RGB_SMPTE_2110()},
    CodecRow{5, "10-bit RGB 4:4:4", F::RGB_DPX_FILLED()},
    CodecRow{6, "8-bit RGB 4:4:4", F::RGB_U8()},
    CodecRow{7, "8-bit RGB 4:4:4:4 (+ alpha)", F::RGBA_U8()},
    CodecRow{8, "10/12-bit hybrid YCbCr 4:2:2:4 (+ alpha)", F::YCbCrA4224_U12()}));

TEST(OutputCodecTable, HasNineEntriesAndTheNameListEndsWithANullPointer) {
    EXPECT_EQ(Framlith::outputCodecTable().size(), 9u);
    // The name list has one slot more than the codec table, the null that ends it, so index 9 is
    // read here while it lies out of range for the table.
    EXPECT_EQ(Framlith::outputCodecNames()[9], nullptr);
}

}  // namespace
