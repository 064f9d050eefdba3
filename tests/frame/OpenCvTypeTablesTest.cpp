/*
 * Checks the two tables that map frame formats to OpenCV matrix types, one for full frames and one
 * for packed frames. Each parameterised row names a format, the type it must map to and the table
 * that must hold it. The test looks the format up in that table, then builds a 4 x 4 frame of the
 * format and checks that the frame reports the same type, with one matrix element per block. Two
 * more tests check the table sizes against the row counts and that every preset lies in exactly
 * one table. They also check that some channel orders lie in neither table.
 */
#include "framlith/frame/ImageFrame.h"

#include <gtest/gtest.h>

#include "tests/support/Presets.h"

using namespace Tolvane;

namespace {

enum class Kind { Full, Packed };

// One expected table entry; PrintTo lets gtest name a failing row by its format.
struct TypeRow {
    friend void PrintTo(const TypeRow& row, std::ostream* os) { *os << toString(row.format); }
    FrameFormat format;
    int openCvType;
    Kind kind;
};

// Builds a format that packs one pixel per block, for rows that have no named preset.
FrameFormat pixelFormat(Colourspace colourspace, ChannelType type, std::uint32_t bytes, std::uint32_t values,
                        const char* order) {
    return FrameFormat{colourspace, type, PixelPacking(bytes, values, BlockSize{1, 1}), order};
}

class OpenCvTypeRows : public testing::TestWithParam<TypeRow> {};

// Each row also builds a frame of 4 x 4 pixels, a multiple of every block size.
TEST_P(OpenCvTypeRows, GiveTheMatrixTypeOfOneBlock) {
    const TypeRow& row = GetParam();
    const bool full = row.kind == Kind::Full;
    // A format must be in the table its row names and not in the other one.
    EXPECT_EQ(isFullFrameFormat(row.format), full);
    EXPECT_EQ(isPackedFrameFormat(row.format), !full);
    const OpenCvTypeTable& table = full ? fullFrameOpenCvTypes() : packedFrameOpenCvTypes();
    // This is a fatal check, so a missing entry ends the test here instead of making at() throw.
    ASSERT_EQ(table.count(row.format), 1u);
    EXPECT_EQ(table.at(row.format), row.openCvType);

    std::unique_ptr<ImageFrame> frame;
    if (full)
        frame = std::make_unique<FullFrame>(row.format, 4, 4);
    else
        frame = std::make_unique<PackedFrame>(row.format, 4, 4);
    EXPECT_EQ(frame->openCvType(), row.openCvType);
    EXPECT_EQ(frame->image().type(), row.openCvType);
    // One matrix element holds one block of the packing, so its size equals the packing's bytes
    // per block.
    EXPECT_EQ(frame->image().elemSize(), row.format.packing.bytesPerBlock().value());
    // The frame reports the 4 x 4 pixels it was built with, whatever the block size.
    EXPECT_EQ(frame->rows(), 4);
    EXPECT_EQ(frame->cols(), 4);
    EXPECT_EQ(frame->format(), row.format);
}

using F = FrameFormat;
using CS = Colourspace;
using CT = ChannelType;
// Short names that keep each row on one line.
constexpr Kind full = Kind::Full;
constexpr Kind packed = Kind::Packed;

// clang-format off
INSTANTIATE_TEST_SUITE_P(FullFrames, OpenCvTypeRows, testing::Values(
    TypeRow{F::RGB_U8(),        16, full},
    TypeRow{F::BGR_U8(),        16, full},
    TypeRow{F::RGB_U10(),       18, full},
    TypeRow{F::BGR_U10(),       18, full},
    TypeRow{F::RGB_U12(),       18, full},
    TypeRow{F::BGR_U12(),       18, full},
    TypeRow{F::RGB_U15plus1(),  18, full},
    TypeRow{pixelFormat(CS::RGB, CT::U15plus1, 6, 3, "BGR"), 18, full},
    TypeRow{F::RGB_U16(),       18, full},
    TypeRow{F::BGR_U16(),       18, full},
    TypeRow{F::RGB_F32(),       21, full},
    TypeRow{F::BGR_F32(),       21, full},
    TypeRow{F::RGBA_U8(),       24, full},
    TypeRow{F::BGRA_U8(),       24, full},
    TypeRow{F::ARGB_U8(),       24, full},
    TypeRow{pixelFormat(CS::RGBA, CT::U10, 8, 4, "RGBA"), 26, full},
    TypeRow{pixelFormat(CS::RGBA, CT::U10, 8, 4, "BGRA"), 26, full},
    TypeRow{pixelFormat(CS::RGBA, CT::U12, 8, 4, "RGBA"), 26, full},
    TypeRow{pixelFormat(CS::RGBA, CT::U12, 8, 4, "BGRA"), 26, full},
    TypeRow{F::ARGB_U15plus1(), 26, full},
    TypeRow{F::BGRA_U16(),      26, full},
    TypeRow{pixelFormat(CS::RGBA, CT::F32, 16, 4, "RGBA"), 29, full},
    TypeRow{F::BGRA_F32(),      29, full},
    TypeRow{pixelFormat(CS::YCbCr_ITU_T871, CT::U8, 3, 3, "YCbCr"), 16, full},
    TypeRow{pixelFormat(CS::YCbCr_ITU_T871, CT::F32, 12, 3, "YCbCr"), 21, full},
    TypeRow{pixelFormat(CS::YCbCr_ITU_T871, CT::U8, 3, 3, "YCrCb"), 16, full},
    TypeRow{F::CoCgAY_U8(),     24, full}));

INSTANTIATE_TEST_SUITE_P(PackedFrames, OpenCvTypeRows, testing::Values(
    TypeRow{F::RGB_DPX_FILLED(), 4,   packed},
    TypeRow{F::BGR_DPX_FILLED(), 4,   packed},
    TypeRow{F::RGB_DPX_PACKED(), 64,  packed},
    TypeRow{F::BGR_DPX_PACKED(), 64,  packed},
    TypeRow{F::RGB_SMPTE_2110(), 64,  packed},
    TypeRow{F::BGR_SMPTE_2110(), 64,  packed},
    TypeRow{F::RGB_DXT1(),       56,  packed},
    TypeRow{F::YUYV_422(),       24,  packed},
    TypeRow{F::YCbCr422_U10(),   32,  packed},
    TypeRow{F::YCbCrA4224_U12(), 12,  packed},
    TypeRow{F::YCbCr420_U8(),    40,  packed},
    TypeRow{F::YCoCg_DXT5(),     120, packed}));
// clang-format on

TEST(OpenCvTypeTables, HoldExactlyTheTabledRowsAndShareNoKey) {
    // The rows above list 27 full and 12 packed formats and check that each one is present, so
    // equal sizes mean the tables hold nothing else.
    EXPECT_EQ(fullFrameOpenCvTypes().size(), 27u);
    EXPECT_EQ(packedFrameOpenCvTypes().size(), 12u);
    // The two flags differ only when exactly one is true, so no preset is in both tables or in
    // neither.
    for (const auto& preset : testsupport::allPresets())
        EXPECT_NE(isFullFrameFormat(preset.format), isPackedFrameFormat(preset.format)) << preset.name;
}

TEST(OpenCvTypeTables, LeaveTheChannelOrdersThatHaveNoFullFrame) {
    const FrameFormat gaps[] = {
        pixelFormat(CS::RGBA, CT::U16, 8, 4, "RGBA"),      pixelFormat(CS::RGBA, CT::U15plus1, 8, 4, "RGBA"),
        pixelFormat(CS::RGBA, CT::U15plus1, 8, 4, "BGRA"), pixelFormat(CS::RGBA, CT::U16, 8, 4, "ARGB"),
        pixelFormat(CS::RGBA, CT::F32, 16, 4, "ARGB"),     pixelFormat(CS::RGB, CT::U8, 4, 3, "RGB"),
    };
    // These RGBA orders and the 4-byte, three-value RGB layout must be in neither table.
    for (const FrameFormat& format : gaps) {
        EXPECT_FALSE(isFullFrameFormat(format)) << toString(format);
        EXPECT_FALSE(isPackedFrameFormat(format)) << toString(format);
    }
}

}  // namespace
