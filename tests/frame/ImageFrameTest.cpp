/*
 * Tests construction of FullFrame, a matrix with one element per pixel, and PackedFrame, a matrix
 * with one element per packing block. Each can allocate its own pixels, wrap a caller's cv::Mat or
 * lie over a pool block held in RawFrameData. A table of failing constructions fixes each error
 * message and which check fires first, and PoolFixture's resource count shows that every failure
 * gives its raw block back. Further tests cover element sizes, block matrices, frames sharing raw
 * bytes and vertically flipped copies. The rest cover clones that keep where pixels lie in a
 * larger block, and moves that keep raw data.
 */
#include "framlith/frame/ImageFrame.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "tests/support/ErrorOf.h"
#include "tests/support/PoolFixture.h"
#include "tests/support/Presets.h"

using namespace Tolvane;
using testsupport::PoolFixture;
using testsupport::errorOf;
using F = FrameFormat;

namespace {

struct ErrorCase {
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::function<void()> build;
    const char* message;
};

// PoolFixture supplies the pool, rawData(size, offset, end) blocks and resourcesInUse.
class FrameConstructionErrors : public PoolFixture, public testing::WithParamInterface<ErrorCase> {};

// Order of checks: negative sizes come first, so -2x-2 with a matching 12 bytes is still refused.
// Byte-count overflow comes before the data size, so a 0-byte block cannot pass as matching.
// Without raw data columns are checked before rows, while over raw data rows are reported first.
// Worked numbers: rawData(20, 2, 15) leaves 13 bytes where 2x2 RGB_U8 needs 12, and YUYV_422 at
// 2x4 needs 2x2 blocks of 4, or 16 bytes; OpenCV types 16 and 24 are CV_8UC3 and CV_8UC4.
TEST_P(FrameConstructionErrors, ReportTheFirstFailedCheck) {
    EXPECT_EQ(errorOf(GetParam().build), GetParam().message);
    // In the last overflow case INT_MAX - 1 columns, an even count the 2-pixel packing divides,
    // give 1073741823 blocks of 9 bytes per row.
    EXPECT_EQ(resourcesInUse(), 0u);
}

using PF = PoolFixture;
// Built by hand with no OpenCV type defined for it, so FullFrame refuses it at the type check.
const FrameFormat rgbaU16{Colourspace::RGBA, ChannelType::U16, PixelPacking(8, 4, {1, 1}), "RGBA"};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Messages, FrameConstructionErrors, testing::Values(
    ErrorCase{"FullFormatWithoutType", [] { FullFrame(rgbaU16, 2, 2); },
              "OpenCV type not defined for frame format RGBA_U16_RGBA"},
    ErrorCase{"PackedPresetAsFull", [] { FullFrame(F::YUYV_422(), 2, 2); },
              "OpenCV type not defined for frame format YCbCr_ITU_T871_U8_YUYV-422"},
    ErrorCase{"FullPresetAsPacked", [] { PackedFrame(F::RGB_U8(), 2, 2); },
              "OpenCV type not defined for frame format RGB_U8_RGB"},
    ErrorCase{"PackedColumns", [] { PackedFrame(F::YUYV_422(), 4, 3); },
              "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 3"},
    ErrorCase{"PackedBothWrongReportsColumns", [] { PackedFrame(F::YCbCr420_U8(), 3, 3); },
              "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 3"},
    ErrorCase{"RawPackedBothWrongReportsRows", [] { PackedFrame(F::YCbCr420_U8(), 3, 3, PF::rawData(54)); },
              "Frame format row pixel packing of 2 pixels is incompatible with supplied image rows of 3"},
    ErrorCase{"RawFullByteCount", [] { FullFrame(F::RGB_U8(), 2, 2, PF::rawData(11)); },
              "Expecting input data byte count 12, got 11"},
    ErrorCase{"RawFullByteCountBeyondEnd", [] { FullFrame(F::RGB_U8(), 2, 2, PF::rawData(20, 2, 15)); },
              "Expecting input data byte count 12, got 13"},
    ErrorCase{"RawPackedByteCount", [] { PackedFrame(F::YUYV_422(), 2, 4, PF::rawData(15)); },
              "Expecting input byte count 16 (2x2x4 matrix), got 15 bytes"},
    ErrorCase{"ImageOfOtherType", [] { FullFrame(F::RGB_U8(), cv::Mat(2, 2, CV_8UC4), false); },
              "Frame format RGB_U8_RGB needs OpenCV type 16 and is incompatible with supplied image of type 24"},
    ErrorCase{"BlocksOfOtherType", [] { PackedFrame(F::YUYV_422(), cv::Mat(2, 2, CV_8UC3)); },
              "Frame format YCbCr_ITU_T871_U8_YUYV-422 needs OpenCV type 24 and is incompatible with supplied "
              "image of type 16"},
    ErrorCase{"CreateFullWithoutData", [] { createFullFrame(F::RGB_U8(), 2, 2, nullptr); }, "no rawFrameData"},
    ErrorCase{"CreateFullOfPackedFormat", [] { createFullFrame(F::YUYV_422(), 2, 2, nullptr); },
              "OpenCV type not defined for frame format YCbCr_ITU_T871_U8_YUYV-422"},
    ErrorCase{"CreatePackedWithoutData", [] { createPackedFrame(F::YUYV_422(), 2, 2, nullptr); },
              "no rawFrameData"},
    // Sizes come from files: negative ones would wrap to a matching byte count (-2 x -2 x 3 = 12).
    ErrorCase{"NegativeFull", [] { FullFrame(F::RGB_U8(), -1, 2); }, "Invalid frame size -1x2"},
    ErrorCase{"NegativePacked", [] { PackedFrame(F::YUYV_422(), 2, -4); }, "Invalid frame size 2x-4"},
    ErrorCase{"NegativeRawFull", [] { createFullFrame(F::RGB_U8(), -2, -2, PF::rawData(12)); },
              "Invalid frame size -2x-2"},
    ErrorCase{"NegativeRawPacked", [] { createPackedFrame(F::YUYV_422(), -2, -4, PF::rawData(16)); },
              "Invalid frame size -2x-4"},
    // 2^30 x 2^30 x 16 bytes wraps to 0 in 64 bits and would match empty pixel data.
    ErrorCase{"OverflowRawFull", [] { createFullFrame(F::BGRA_F32(), 1 << 30, 1 << 30, PF::rawData(0)); },
              "Frame byte count overflows: 1073741824x1073741824x16"},
    ErrorCase{"OverflowFull", [] { FullFrame(F::BGRA_F32(), INT_MAX, INT_MAX); },
              "Frame byte count overflows: 2147483647x2147483647x16"},
    ErrorCase{"OverflowRawPacked",
              [] { createPackedFrame(F::RGB_DPX_PACKED(), INT_MAX, INT_MAX - 1, PF::rawData(0)); },
              "Frame byte count overflows: 2147483647x1073741823x9"}));
// clang-format on

class ImageFrameTest : public PoolFixture {};

// A 0x0 frame takes no pool resource, yet its element is still 16 bytes, four F32 channels.
TEST_F(ImageFrameTest, AnEmptyFullFrameKeepsItsElementSize) {
    FullFrame frame(F::BGRA_F32(), 0, 0);
    EXPECT_EQ(frame.rows(), 0);
    EXPECT_EQ(frame.cols(), 0);
    EXPECT_EQ(frame.image().elemSize(), 16u);
    EXPECT_EQ(pool().resourceCount(), 0u);
}

// YCoCg_DXT5 at 8x8 pixels is a 2x2 matrix of 16-byte blocks; YCbCr420_U8 at 4x6 with 2x2 blocks
// gives 2 block rows and 3 block columns, which cv::Size writes width first as (3, 2). rows() and
// cols() still report pixels.
TEST_F(ImageFrameTest, APackedFrameHasOneElementPerBlock) {
    PackedFrame frame(F::YCoCg_DXT5(), 8, 8);
    EXPECT_EQ(frame.image().rows, 2);
    EXPECT_EQ(frame.image().cols, 2);
    EXPECT_EQ(frame.image().elemSize(), 16u);
    EXPECT_EQ(frame.rows(), 8);
    EXPECT_EQ(frame.cols(), 8);

    PackedFrame pairs(F::YCbCr420_U8(), 4, 6);
    EXPECT_EQ(pairs.image().size(), cv::Size(3, 2));
    EXPECT_EQ(pairs.rows(), 4);
    EXPECT_EQ(pairs.cols(), 6);
}

// The pixel data spans bytes 4 to 16 of a 20-byte block, so the matrix's first element sits at
// block byte 4.
TEST_F(ImageFrameTest, AFrameOverRawDataSharesItsBytes) {
    auto frame = createFullFrame(F::RGB_U8(), 2, 2, rawData(20, 4, 16));
    ASSERT_TRUE(frame->hasRawData());
    RawFrameData& raw = frame->rawData();
    EXPECT_EQ(frame->image().data, raw.pixelData());
    EXPECT_EQ(frame->image().at<cv::Vec3b>(0, 0), cv::Vec3b(4, 5, 6));
    EXPECT_TRUE(frame->image().isContinuous());

    // Pixel (1, 1) starts at pixel byte (1 * 2 + 1) * 3 = 9, and its third channel sits at block
    // byte 4 + 9 + 2 = 15, so writes through the matrix land in the raw block.
    frame->image().at<cv::Vec3b>(1, 1) = cv::Vec3b(200, 201, 202);
    EXPECT_EQ(raw.pixelData()[9], 200);
    EXPECT_EQ(static_cast<std::uint8_t*>(raw.block().data())[15], 202);
}

TEST_F(ImageFrameTest, APackedFrameOverRawDataIsABlockMatrixOverItsBytes) {
    auto frame = createPackedFrame(F::YUYV_422(), 2, 4, rawData(16));
    EXPECT_EQ(frame->rows(), 2);
    EXPECT_EQ(frame->cols(), 4);
    EXPECT_EQ(frame->image().size(), cv::Size(2, 2));
    EXPECT_EQ(frame->image().data, frame->rawData().pixelData());
    // With 2x2 blocks of 4 bytes, block (1, 0) starts at byte 8.
    EXPECT_EQ(frame->image().at<cv::Vec4b>(1, 0), cv::Vec4b(8, 9, 10, 11));
}

// The throw still returns the 11-byte block: the next 11-byte request gets the same address back.
TEST_F(ImageFrameTest, AFailedFrameGivesTheRawBlockBack) {
    auto raw = rawData(11);
    void* bytes = raw->block().data();
    EXPECT_THROW(createFullFrame(F::RGB_U8(), 2, 2, std::move(raw)), std::runtime_error);
    EXPECT_EQ(resourcesInUse(), 0u);
    MemoryBlock again(&pool(), 11);
    EXPECT_EQ(again.data(), bytes);
}

TEST_F(ImageFrameTest, AnAllocatedFrameHasNoRawData) {
    FullFrame frame(F::RGB_U8(), 2, 2);
    EXPECT_FALSE(frame.hasRawData());
    EXPECT_EQ(errorOf([&] { frame.rawData(); }), "ImageFrame does not contain any raw data");
}

TEST_F(ImageFrameTest, AFrameOverAMatrixSharesItOrCopiesItFlipped) {
    cv::Mat image(3, 1, CV_8UC3);
    for (int row = 0; row < 3; ++row)
        image.at<cv::Vec3b>(row, 0) = cv::Vec3b(row, row, row);

    FullFrame shared(F::BGR_U8(), image, false);
    EXPECT_EQ(shared.image().data, image.data);

    // The shared frame uses the caller's data; the flipped one copies with rows reversed, so row r
    // holds what was written to row 2 - r.
    FullFrame flipped(F::BGR_U8(), image, true);
    EXPECT_NE(flipped.image().data, image.data);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(flipped.image().at<cv::Vec3b>(row, 0)[0], 2 - row);
}

// Clones over raw data keep the offset and the end of the pixel data inside a larger block.
struct CloneCase {
    friend void PrintTo(const CloneCase& c, std::ostream* os) {
        *os << toString(c.format) << " at " << c.offset << " to " << c.end;
    }
    FrameFormat format;
    int rows, cols;
    std::uint64_t blockSize, offset, end;
};

class RawFrameClones : public PoolFixture, public testing::WithParamInterface<CloneCase> {};

TEST_P(RawFrameClones, CopyTheBytesAndKeepWhereThePixelsLie) {
    const CloneCase& c = GetParam();
    // Picks the creator by frame class, so each format gets the matching frame type.
    const RawFrameCreator create = isFullFrameFormat(c.format) ? RawFrameCreator(createFullFrame)
                                                               : RawFrameCreator(createPackedFrame);
    auto source = create(c.format, c.rows, c.cols, rawData(c.blockSize, c.offset, c.end));
    auto clone = source->clone();

    ASSERT_TRUE(clone->hasRawData());
    EXPECT_EQ(clone->format(), c.format);
    EXPECT_EQ(clone->rows(), c.rows);
    EXPECT_EQ(clone->cols(), c.cols);
    EXPECT_EQ(clone->rawData().pixelDataOffset(), c.offset);
    EXPECT_EQ(clone->rawData().pixelDataSize(), source->rawData().pixelDataSize());
    EXPECT_NE(clone->image().data, source->image().data);
    // reshape(1) views every channel as its own element, so an infinity norm of 0 means each byte
    // matches.
    EXPECT_EQ(cv::norm(clone->image().reshape(1), source->image().reshape(1), cv::NORM_INF), 0.0);
    EXPECT_EQ(dynamic_cast<FullFrame*>(clone.get()) != nullptr, isFullFrameFormat(c.format));
}

// Pixel bytes run from offset to end: 4 to 16 is 12 bytes for 2x2 RGB_U8, and end 0 with a 16-byte
// block and offset 4 must also yield those 12 bytes or creation would fail. YUYV_422 at 2x4 needs
// 16 bytes, 3 to 19. YCoCg_DXT5 at 4x8 is 1x2 blocks of 16 bytes, 32 bytes from 8 to 40.
INSTANTIATE_TEST_SUITE_P(OffsetsAndEnds, RawFrameClones, testing::Values(
    CloneCase{F::RGB_U8(), 2, 2, 12, 0, 0},
    CloneCase{F::RGB_U8(), 2, 2, 20, 4, 16},
    CloneCase{F::RGB_U8(), 2, 2, 16, 4, 0},
    CloneCase{F::YUYV_422(), 2, 4, 24, 3, 19},
    CloneCase{F::YCoCg_DXT5(), 4, 8, 40, 8, 40}));

// Frames over a caller's matrix hold no raw data; their clones copy the pixels, so painting a
// clone leaves the source matrix as it was. As YUYV_422, the same 2x2 matrix of 4-byte elements is
// a 2x4-pixel frame.
TEST_F(ImageFrameTest, ACloneOfASharedMatrixOwnsItsPixels) {
    cv::Mat image(2, 2, CV_8UC4, cv::Scalar(1, 2, 3, 4));
    std::unique_ptr<IImageFrame> frames[] = {std::make_unique<FullFrame>(F::BGRA_U8(), image, false),
                                             std::make_unique<PackedFrame>(F::YUYV_422(), image)};
    for (auto& frame : frames) {
        auto clone = frame->clone();
        EXPECT_EQ(clone->format(), frame->format());
        EXPECT_EQ(clone->rows(), frame->rows());
        EXPECT_EQ(clone->cols(), frame->cols());
        EXPECT_FALSE(clone->hasRawData());
        clone->image().setTo(cv::Scalar(9, 9, 9, 9));
        EXPECT_EQ(image.at<cv::Vec4b>(1, 1), cv::Vec4b(1, 2, 3, 4));
    }
}

// Moving hands over the raw data, so the moved frame still points at the same pixel bytes.
TEST_F(ImageFrameTest, MovingAFrameKeepsItsRawData) {
    auto raw = rawData(12);
    std::uint8_t* pixels = raw->pixelData();
    FullFrame source(F::RGB_U8(), 2, 2, std::move(raw));
    FullFrame moved(std::move(source));
    EXPECT_EQ(moved.image().data, pixels);
    EXPECT_EQ(moved.rawData().pixelData(), pixels);
    EXPECT_EQ(moved.format(), F::RGB_U8());
}

}  // namespace
