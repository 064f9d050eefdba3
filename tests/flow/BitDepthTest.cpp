/*
 * Tests the bit-depth step through its public filter. Each table row converts black, full scale
 * and a value that shows the rounding from a real frame. The table's size and one exact scale are
 * pinned. Refusals are checked for their exact message and for the filter staying Active. Most
 * frames go through probes::runThrough, which connects a fresh sink, starts the filter and pushes
 * one frame, so the whole filter path runs and not only the sample converter. The no-operation
 * step is checked last: it passes its own format on untouched and refuses any other.
 */
#include "framlith/flow/ConvertBitDepth.h"

#include <gtest/gtest.h>

#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/ConvertNoOperation.h"
#include "tests/flow/FilterProbes.h"
#include "tests/support/Presets.h"
#include "tests/support/SampleFrames.h"

using namespace Framlith;
using Tolvane::ChannelType;
using Tolvane::FrameFormat;
using F = FrameFormat;

namespace {

// in holds the source samples in the source format's channel order and out the expected samples
// after conversion; PrintTo names the format pair so a failing case shows which row broke.
struct DepthCase {
    friend void PrintTo(const DepthCase& c, std::ostream* os) { *os << toString(c.source) << " -> " << toString(c.destination); }
    FrameFormat source;
    FrameFormat destination;
    std::vector<double> in;
    std::vector<double> out;
};

class BitDepthRows : public testing::TestWithParam<DepthCase> {};

// Both the output format and the samples are checked, the samples within 1e-6 so float results
// such as 51 to 0.2 need no exact float match; for U8 to U12 the scale is 4095/255, about 16.06,
// so code 1 becomes 16.
TEST_P(BitDepthRows, ScaleRealPixels) {
    const DepthCase& c = GetParam();
    const auto filter = ConvertBitDepth::create(c.destination);
    const auto result = probes::runThrough(*filter, samples::fullFrameOf(c.source, c.in));
    auto& image = dynamic_cast<Tolvane::FullFrame&>(*result);
    EXPECT_EQ(image.format(), c.destination);
    samples::expectSamplesNear(image.image(), c.out, 1e-6);
}

// One case per row of the table, each with black, full scale and a value that shows the rounding.
INSTANTIATE_TEST_SUITE_P(Table, BitDepthRows, testing::Values(
    DepthCase{F::RGB_U8(), F::RGB_U8(), {0, 128, 255}, {0, 128, 255}},
    DepthCase{F::RGB_U8(), F::RGB_U12(), {0, 1, 255}, {0, 16, 4095}},
    DepthCase{F::RGB_U8(), F::RGB_U15plus1(), {0, 1, 255}, {0, 129, 32768}},
    DepthCase{F::BGRA_U8(), F::BGRA_F32(), {0, 51, 255, 255}, {0, 0.2, 1, 1}},
    DepthCase{F::RGB_U12(), F::RGB_U8(), {0, 2048, 4095}, {0, 128, 255}},
    // A super-white 5000 in the 16-bit container stops at 15-bit-plus-one full scale.
    DepthCase{F::RGB_U12(), F::RGB_U15plus1(), {0, 1, 4095, 5000, 0, 0}, {0, 8, 32768, 32768, 0, 0}},
    DepthCase{F::RGB_U12(), F::RGB_F32(), {0, 819, 4095}, {0, 0.2, 1}},
    DepthCase{F::RGB_U15plus1(), F::RGB_U12(), {0, 8, 32768}, {0, 1, 4095}},
    DepthCase{F::BGR_U16(), F::BGR_U8(), {65535, 257, 0}, {255, 1, 0}},
    DepthCase{F::BGRA_F32(), F::BGRA_U8(), {1.0, 1.5, -0.5, 0.2}, {255, 255, 0, 51}},
    // Float super-whites never become out-of-range 10- or 12-bit codes.
    DepthCase{F::BGR_F32(), F::BGR_U10(), {1.0, 2.0, 0.25}, {1023, 1023, 256}},
    DepthCase{F::BGR_F32(), F::BGR_U12(), {1.0, 1.5, -1.0}, {4095, 4095, 0}}));

// Twelve matches the twelve cases above, one per row. The U15plus1 to U12 scale is 4095/32768,
// which a double holds exactly, so EXPECT_EQ can compare it; 32768 gives 4095 and 8 gives 0.9998,
// which rounds to 1.
TEST(BitDepthTable, HasExactlyTheRowsCoveredAbove) {
    EXPECT_EQ(BitDepthTable().size(), 12u);
    EXPECT_EQ(BitDepthTable().at({ChannelType::U15plus1, ChannelType::U12}).scale, 0.124969482421875);
}

// Each case trips a different check: a depth pair the table lacks, a channel order mismatch, or a
// channel count mismatch. The message is the exact expected text.
struct RefusalCase {
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.message; }
    FrameFormat source;
    FrameFormat destination;
    const char* message;
};

class BitDepthRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(BitDepthRefusals, NameSourceThenDestination) {
    const RefusalCase& c = GetParam();
    const auto filter = ConvertBitDepth::create(c.destination);
    EXPECT_EQ(testsupport::errorOf([&] { probes::runThrough(*filter, samples::fullFrameOf(c.source, {0, 0, 0})); }),
              c.message);
    // A refused frame leaves the filter Active, so one bad frame does not stop the chain.
    EXPECT_EQ(filter->state(), State::Active);
}

INSTANTIATE_TEST_SUITE_P(Table, BitDepthRefusals, testing::Values(
    RefusalCase{F::RGB_U10(), F::RGB_F32(), "Bit depth conversion is not supported from U10 to F32"},
    RefusalCase{F::BGR_F32(), F::BGR_U16(), "Bit depth conversion is not supported from F32 to U16"},
    RefusalCase{F::RGB_U8(), F::BGR_F32(), "Source channel format RGB does not match destination channel format BGR"},
    RefusalCase{F::RGB_U8(), F::BGRA_F32(), "Source colourspace RGB does not match destination colourspace RGBA"}));

// A packed frame is refused for its kind before any pixels are looked at.
TEST(ConvertBitDepth, RefusesPackedFrames) {
    const auto filter = ConvertBitDepth::create(F::RGB_U8());
    EXPECT_EQ(testsupport::errorOf([&] {
                  probes::runThrough(*filter, std::make_unique<Tolvane::PackedFrame>(F::YUYV_422(), 2, 2));
              }),
              "Can only convert FullFrame images");
}

// As every processor-based step refuses it; a pair its table lacks is still named first.
TEST(ConvertBitDepth, RefusesAFrameWithoutPixelsOnceThePairIsFound) {
    // convert is called directly without start. Zero rows, zero columns or both give the same
    // error for a pair the table holds.
    const ConvertBitDepth toFloat(F::BGRA_F32());
    for (const auto& [rows, cols] : {std::make_pair(0, 0), std::make_pair(4, 0), std::make_pair(0, 4)})
        EXPECT_EQ(testsupport::errorOf([&] {
                      toFloat.convert(std::make_unique<Tolvane::FullFrame>(F::BGRA_U8(), rows, cols));
                  }),
                  "no image data in frame")
            << rows << "x" << cols;
    // U8 to U16 is not in the table, so even a 0 x 0 frame reports the pair; the lookup comes
    // before the emptiness check.
    const ConvertBitDepth toU16(F::BGRA_U16());
    EXPECT_EQ(testsupport::errorOf([&] { toU16.convert(std::make_unique<Tolvane::FullFrame>(F::BGRA_U8(), 0, 0)); }),
              "Bit depth conversion is not supported from U8 to U16");
}

// The same pointer comes out, so the frame is moved through, not rebuilt; OtherFrame is not a
// FullFrame, so no pixel type is needed.
TEST(ConvertNoOperation, PassesItsOwnFormatOnAsTheSameObject) {
    const auto filter = ConvertNoOperation::create(F::RGB_U8());
    auto frame = std::make_unique<probes::OtherFrame>(F::RGB_U8());
    const IFrame* sent = frame.get();
    EXPECT_EQ(probes::runThrough(*filter, std::move(frame)).get(), sent);
}

// The depth matches and only the channel order differs, yet the frame is refused, and both formats
// are named in full.
TEST(ConvertNoOperation, RefusesAnyOtherFormat) {
    const auto filter = ConvertNoOperation::create(F::RGB_U8());
    EXPECT_EQ(testsupport::errorOf([&] { probes::runThrough(*filter, std::make_unique<probes::OtherFrame>(F::BGR_U8())); }),
              "Source format RGB_U8_BGR does not match destination format RGB_U8_RGB");
}

}  // namespace
