/*
 * Runs the same four checks on six table-driven image processors. Each processor is built for a
 * target format and looks up the pair of target and frame format in its table. The tests show it
 * refuses frames of the other frame class with its own message, and reports a missing pair naming
 * the source before the target. They also show it looks up the pair before looking at pixels. For
 * a pair it holds, a frame with no rows or columns is either refused with "no image data in frame"
 * or turned into an empty image of the target format, as testsImageData selects.
 */
#include "framlith/flow/TableDrivenProcessor.h"

#include <gtest/gtest.h>

#include "framlith/convert/decode/ImageToFullFrame.h"
#include "framlith/convert/decode/ImageYCbCr42xToRGB.h"
#include "framlith/convert/decode/ImageYCoCgDXT5toRGB.h"
#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"
#include "framlith/convert/encode/ImageRGBtoYCoCgDXT5.h"
#include "framlith/convert/encode/ImageToPackedFrame.h"
#include "tests/flow/FilterProbes.h"
#include "tests/support/FrameProbes.h"
#include "tests/support/Presets.h"

using namespace Framlith;
using Tolvane::FrameFormat;
using F = FrameFormat;
using testsupport::imageFrameOf;

namespace {

using ProcessorMaker = std::function<std::unique_ptr<IImageProcessor>(const FrameFormat&)>;

// Erases the processor type into a maker that takes the target format; the source format comes
// from each frame.
template <typename Processor>
ProcessorMaker maker() {
    return [](const FrameFormat& format) { return std::make_unique<Processor>(format); };
}

template <typename Processor>
bool hasRow(const FrameFormat& input, const FrameFormat& output) {
    // Keys are {output, input}, destination first, as FrameFormatPair orders them; a count of one
    // means the pair has a row.
    return Processor::table().count({output, input}) == 1;
}

struct ProcessorCase {
    friend void PrintTo(const ProcessorCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    ProcessorMaker make;
    FrameFormat wrongClass;  // a format of the other frame class
    const char* wrongClassMessage;
    FrameFormat missIn, missOut;  // a pair no table of this processor holds
    const char* missPrefix;
    FrameFormat hitIn, hitOut;  // a pair its table holds
    // Bound to the processor's own table, so the pixel test below first proves its hit pair has a
    // row.
    std::function<bool(const FrameFormat&, const FrameFormat&)> hasRow;
    // True where the processor itself refuses a frame without pixels, false where it returns an
    // empty image of the target format.
    bool testsImageData;
};

class Processors : public testing::TestWithParam<ProcessorCase> {};

TEST_P(Processors, RefuseTheOtherFrameClass) {
    const ProcessorCase& c = GetParam();
    // wrongClass is a format of the other class, for example BGRA_U8 sent to a decoder that takes
    // packed frames.
    EXPECT_EQ(testsupport::errorOf([&] { c.make(c.missOut)->onNewImage(imageFrameOf(c.wrongClass, 4, 4)); }),
              c.wrongClassMessage);
}

TEST_P(Processors, ReportAMissingPairSourceFirst) {
    const ProcessorCase& c = GetParam();
    // For ImageYCbCr42xToRGB the expected text is "RGB conversion is not supported from " +
    // toString(RGB_DXT1) + " to " + toString(BGRA_U8).
    EXPECT_EQ(testsupport::errorOf([&] { c.make(c.missOut)->onNewImage(imageFrameOf(c.missIn, 4, 4)); }),
              c.missPrefix + toString(c.missIn) + " to " + toString(c.missOut));
}

TEST_P(Processors, LookUpBeforeTestingForPixels) {
    const ProcessorCase& c = GetParam();
    // A 0x0 frame still gets the missing-pair message, so the table is consulted before the
    // pixels.
    EXPECT_EQ(testsupport::errorOf([&] { c.make(c.missOut)->onNewImage(imageFrameOf(c.missIn, 0, 0)); }),
              c.missPrefix + toString(c.missIn) + " to " + toString(c.missOut));
}

// The two that leave the test to the filter's dispatch must still not enter their block loop
// when called directly.
TEST_P(Processors, RefuseAFrameWithoutPixelsOnceThePairIsFound) {
    const ProcessorCase& c = GetParam();
    ASSERT_TRUE(c.hasRow(c.hitIn, c.hitOut)) << toString(c.hitIn) << " to " << toString(c.hitOut);
    // Three empty shapes: no rows and no columns, rows but no columns, columns but no rows.
    for (const auto& [rows, cols] : {std::make_pair(0, 0), std::make_pair(4, 0), std::make_pair(0, 4)}) {
        SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(cols));
        const auto convert = [&] { return c.make(c.hitOut)->onNewImage(imageFrameOf(c.hitIn, rows, cols)); };
        if (c.testsImageData) {
            EXPECT_EQ(testsupport::errorOf(convert), "no image data in frame");
        } else {
            // A converter that leaves the test to the filter returns a frame of the target format
            // whose image is empty.
            const auto result = convert();
            EXPECT_EQ(result->format(), c.hitOut);
            EXPECT_TRUE(result->image().empty());
        }
    }
}

// Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(Six, Processors, testing::Values(
    ProcessorCase{"ImageYCbCr42xToRGB", maker<ImageYCbCr42xToRGB>(),
                  F::BGRA_U8(), "Can only convert PackedFrame images",
                  F::RGB_DXT1(), F::BGRA_U8(), "RGB conversion is not supported from ",
                  F::YUYV_422(), F::BGRA_U8(), hasRow<ImageYCbCr42xToRGB>, true},
    ProcessorCase{"ImageYCoCgDXT5toRGB", maker<ImageYCoCgDXT5toRGB>(),
                  F::BGRA_U8(), "Can only convert PackedFrame images",
                  F::YUYV_422(), F::BGRA_U8(), "RGB conversion is not supported from ",
                  F::YCoCg_DXT5(), F::BGRA_U8(), hasRow<ImageYCoCgDXT5toRGB>, true},
    ProcessorCase{"ImageToFullFrame", maker<ImageToFullFrame>(),
                  F::BGRA_U8(), "Can only convert packed images",
                  F::RGB_DPX_FILLED(), F::RGB_F32(), "Unpacking is not supported from ",
                  F::RGB_DPX_FILLED(), F::BGRA_F32(), hasRow<ImageToFullFrame>, false},
    ProcessorCase{"ImageRGBtoYCbCr42x", maker<ImageRGBtoYCbCr42x>(),
                  F::YUYV_422(), "Can only convert FullFrame images",
                  F::RGB_F32(), F::YCoCg_DXT5(), "YCbCr 4:2:2 conversion is not supported from ",
                  F::BGRA_F32(), F::YUYV_422(), hasRow<ImageRGBtoYCbCr42x>, true},
    ProcessorCase{"ImageRGBtoYCoCgDXT5", maker<ImageRGBtoYCoCgDXT5>(),
                  F::YUYV_422(), "Can only convert FullFrame images",
                  F::RGB_F32(), F::YUYV_422(), "DXT conversion is not supported from ",
                  F::BGRA_U8(), F::YCoCg_DXT5(), hasRow<ImageRGBtoYCoCgDXT5>, true},
    ProcessorCase{"ImageToPackedFrame", maker<ImageToPackedFrame>(),
                  F::YUYV_422(), "Can only convert FullFrame images",
                  F::RGB_F32(), F::YUYV_422(), "Packing is not supported from ",
                  F::BGRA_F32(), F::RGB_DPX_FILLED(), hasRow<ImageToPackedFrame>, false}),
    [](const testing::TestParamInfo<ProcessorCase>& info) { return info.param.name; });

}  // namespace
