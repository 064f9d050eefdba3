/*
 * Tests the Encoder built for a pair of formats. It checks the filter chain chosen for sample
 * pairs, the refusal of pairs with no path, and the Idle and Encoding state rules with their exact
 * messages. It also checks that equal formats pass the same frame object on, that a failed start
 * or a failed conversion leaves the encoder usable, and the sample values produced among five
 * everyday layouts. Each running test connects a FrameSinkDestination before start and reads the
 * output back with takeFrame.
 */
#include "framlith/encoder/Encoder.h"

#include <gtest/gtest.h>

#include "framlith/flow/FrameSinkDestination.h"
#include "tests/encoder/FilterKinds.h"
#include "tests/flow/FilterProbes.h"
#include "tests/support/Presets.h"
#include "tests/support/SampleFrames.h"

using namespace Framlith;
using testsupport::errorOf;
using Tolvane::FrameFormat;
using F = FrameFormat;

namespace {

using Plan = std::vector<std::pair<std::string, FrameFormat>>;

// Describes a path as each step's filter class name, from kinds::filterName, paired with the
// format that step produces.
Plan planOf(const std::vector<ConversionStep>& steps) {
    Plan plan;
    for (const ConversionStep& step : steps)
        plan.emplace_back(kinds::filterName(step), step.first);
    return plan;
}

struct PathCase {
    // Found through argument-dependent lookup, so gtest names a failing case by its format pair
    // instead of dumping raw bytes.
    friend void PrintTo(const PathCase& c, std::ostream* os) { *os << toString(c.source) << " -> " << toString(c.destination); }
    FrameFormat source;
    FrameFormat destination;
    Plan plan;
};

class PathChoice : public testing::TestWithParam<PathCase> {};

TEST_P(PathChoice, BuildsTheFiltersInOrder) {
    // Compares the chosen path with the expected plan; constructing the Encoder must also succeed
    // for the same pair.
    EXPECT_EQ(planOf(Encoder::choosePath(GetParam().source, GetParam().destination)), GetParam().plan);
    EXPECT_NO_THROW(Encoder(GetParam().source, GetParam().destination));
}

INSTANTIATE_TEST_SUITE_P(Examples, PathChoice, testing::Values(
    PathCase{F::RGB_U8(), F::RGB_U8(), {{"ConvertNoOperation", F::RGB_U8()}}},
    PathCase{F::YCbCr422_U10(), F::BGRA_F32(), {{"ConvertYCbCr42xToRGB", F::BGRA_F32()}}},
    PathCase{F::RGB_U8(), F::BGRA_F32(), {{"ConvertColourspace", F::BGRA_U8()}, {"ConvertBitDepth", F::BGRA_F32()}}},
    PathCase{F::BGR_DPX_FILLED(), F::YUYV_422(),
             {{"ConvertToFullFrame", F::BGRA_F32()}, {"ConvertRGBtoYCbCr42x", F::YUYV_422()}}},
    PathCase{F::YCoCg_DXT5(), F::RGBA_U8(),
             {{"ConvertYCoCgDXT5toRGB", F::BGRA_U8()}, {"ConvertBitDepth", F::BGRA_F32()},
              {"ConvertBitDepth", F::BGRA_U8()}, {"ConvertColourspace", F::RGBA_U8()}}},
    PathCase{F::RGB_SMPTE_2110(), F::YCbCr422_U10(),
             {{"ConvertToFullFrame", F::RGB_U12()}, {"ConvertBitDepth", F::RGB_U15plus1()},
              {"ConvertRGBtoYCbCr42x", F::YCbCr422_U10()}}},
    // The YCbCr decoder has no RGBA output, so RGBA comes from BGRA.
    PathCase{F::YUYV_422(), F::RGBA_U8(), {{"ConvertYCbCr42xToRGB", F::BGRA_U8()}, {"ConvertColourspace", F::RGBA_U8()}}},
    PathCase{F::YCbCr422_U10(), F::RGBA_U8(),
             {{"ConvertYCbCr42xToRGB", F::BGRA_U8()}, {"ConvertColourspace", F::RGBA_U8()}}}));

class NoPath : public testing::TestWithParam<std::pair<FrameFormat, FrameFormat>> {};

TEST_P(NoPath, IsRefusedAtConstruction) {
    const auto& [source, destination] = GetParam();
    // The message names both formats through toString, in source then destination order.
    EXPECT_EQ(errorOf([&] { Encoder(source, destination); }),
              "Encoding is not supported from " + toString(source) + " to " + toString(destination));
}

// Neither a direct row nor a row into the hub; the hub itself has no row to itself.
INSTANTIATE_TEST_SUITE_P(Pairs, NoPath, testing::Values(
    std::make_pair(F::RGB_U10(), F::YUYV_422()),
    std::make_pair(F::BGRA_F32(), F::RGB_U10()),
    std::make_pair(F::RGB_DXT1(), F::BGRA_F32())));

TEST(Encoder, NoPathMessageNamesBothFormats) {
    // Pins the exact rendered names of both formats, so a change to toString shows up here.
    EXPECT_EQ(errorOf([] { Encoder(F::RGB_U10(), F::YUYV_422()); }),
              "Encoding is not supported from RGB_U10_RGB to YCbCr_ITU_T871_U8_YUYV-422");
}

struct StateCase {
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    // Whether the encoder is started before the operation runs; it also sets the state the encoder
    // must still be in afterwards.
    bool encoding;
    std::function<void(Encoder&, FrameSinkDestination&)> operation;
    const char* message;
};

class EncoderStates : public testing::TestWithParam<StateCase> {};

TEST_P(EncoderStates, RefuseWhatTheStateForbids) {
    // Equal formats keep the chain to a single no-op step, so only the state or the argument can
    // cause the refusal.
    Encoder encoder(F::RGB_U8(), F::RGB_U8());
    FrameSinkDestination sink;
    // A sink is connected first, because start without one is refused.
    encoder.connect(&sink);
    if (GetParam().encoding)
        encoder.start();
    EXPECT_EQ(errorOf([&] { GetParam().operation(encoder, sink); }), GetParam().message);
    // A refused operation must leave the state unchanged.
    EXPECT_EQ(encoder.state(), GetParam().encoding ? EncoderState::Encoding : EncoderState::Idle);
}

const char* const mustBeIdle = "Encoder state must be Idle for this operation";
const char* const mustBeEncoding = "Encoder state must be Encoding for this operation";
// The probe frame matches the encoder's RGB_U8 input, so encode is refused for the state alone.
std::unique_ptr<IFrame> rgbFrame() { return std::make_unique<probes::OtherFrame>(F::RGB_U8()); }

// The last argument uses each case's name as its test name, so names must stay unique and valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(Table, EncoderStates, testing::Values(
    StateCase{"EncodeWhileIdle", false, [](Encoder& e, FrameSinkDestination&) { e.encode(rgbFrame()); }, mustBeEncoding},
    StateCase{"OnNewFrameWhileIdle", false, [](Encoder& e, FrameSinkDestination&) { e.onNewFrame(rgbFrame()); }, mustBeEncoding},
    StateCase{"StopWhileIdle", false, [](Encoder& e, FrameSinkDestination&) { e.stop(); }, mustBeEncoding},
    StateCase{"StartTwice", true, [](Encoder& e, FrameSinkDestination&) { e.start(); }, mustBeIdle},
    StateCase{"ConnectWhileEncoding", true, [](Encoder& e, FrameSinkDestination& s) { e.connect(&s); }, mustBeIdle},
    StateCase{"DisconnectWhileEncoding", true, [](Encoder& e, FrameSinkDestination& s) { e.disconnect(&s); }, mustBeIdle},
    StateCase{"NullFrame", true, [](Encoder& e, FrameSinkDestination&) { e.encode(nullptr); }, "no frame data"},
    StateCase{"WrongInputFormat", true,
              [](Encoder& e, FrameSinkDestination&) { e.encode(std::make_unique<probes::OtherFrame>(F::BGR_U8())); },
              "input format must be RGB_U8_RGB"},
    StateCase{"ForeignDisconnect", false,
              [](Encoder& e, FrameSinkDestination&) { FrameSinkDestination other; e.disconnect(&other); },
              "frameSink was not connected"}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

TEST(Encoder, StartWithoutSinkStaysIdle) {
    Encoder encoder(F::RGB_U8(), F::BGRA_F32());
    EXPECT_EQ(errorOf([&] { encoder.start(); }), "No frameSink connected");
    EXPECT_EQ(encoder.state(), EncoderState::Idle);
}

TEST(Encoder, EqualFormatsHandTheSameFrameToTheSink) {
    Encoder encoder(F::RGB_U8(), F::RGB_U8());
    FrameSinkDestination sink;
    encoder.connect(&sink);
    encoder.start();
    auto frame = rgbFrame();
    const IFrame* sent = frame.get();
    encoder.encode(std::move(frame));
    EXPECT_EQ(sink.takeFrame().get(), sent);
    encoder.stop();
    EXPECT_EQ(encoder.state(), EncoderState::Idle);
}

// A downstream stage that refuses to start makes start fail partway through the chain.
TEST(Encoder, FailedChainStartLeavesEveryFilterIdle) {
    Encoder encoder(F::RGB_U8(), F::BGRA_F32());
    probes::RefusingStage refusing;
    encoder.connect(&refusing);
    EXPECT_EQ(errorOf([&] { encoder.start(); }), "downstream refused");
    EXPECT_EQ(encoder.state(), EncoderState::Idle);

    FrameSinkDestination sink;
    encoder.connect(&sink);
    EXPECT_NO_THROW(encoder.start());  // would fail with "State must be Idle" on a half-started chain
}

TEST(Encoder, ConversionFailureKeepsEncodingUntilStopped) {
    Encoder encoder(F::RGB_U8(), F::BGRA_F32());
    FrameSinkDestination sink;
    encoder.connect(&sink);
    encoder.start();
    const auto hollowFrame = [] { return std::make_unique<probes::ImageFrameProbe>(F::RGB_U8(), 2, 2, cv::Mat()); };
    // Two failing encodes in a row give the same message, showing that a failure doesn't take the
    // encoder out of Encoding.
    EXPECT_EQ(errorOf([&] { encoder.encode(hollowFrame()); }), "no image data in frame");
    EXPECT_EQ(errorOf([&] { encoder.encode(hollowFrame()); }), "no image data in frame");
    EXPECT_EQ(errorOf([&] { encoder.start(); }), mustBeIdle);
    encoder.stop();
    EXPECT_EQ(encoder.state(), EncoderState::Idle);
}

TEST(Encoder, StateNames) {
    EXPECT_EQ(toString(EncoderState::Idle), "Idle");
    EXPECT_EQ(toString(EncoderState::Encoding), "Encoding");
    // An enum value outside the named states renders with its number instead of failing.
    EXPECT_EQ(toString(static_cast<EncoderState>(9)), "Unknown EncoderState 9");
}

// Eight-bit RGB, BGR, RGBA, BGRA and float BGRA, each pair end to end: channels land in their
// order, a missing alpha becomes opaque, and 8-bit codes survive the float hub exactly.
const std::vector<FrameFormat> everyday{F::RGB_U8(), F::BGR_U8(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()};

// Two pixels of codes (R, G, B, A) in the format's channel order and type.
std::vector<double> twoPixels(const FrameFormat& format, bool opaque) {
    // Pixel codes in R, G, B, A order; 255 and 0 sit at the ends of the 8-bit range, and the first
    // alpha of 17 is not opaque.
    const double codes[2][4] = {{0, 64, 200, 17}, {255, 1, 128, 255}};
    // Float samples are codes divided by 255, so 255 becomes 1.0 and 64 becomes 64/255.
    const double scale = format.channelType == Tolvane::ChannelType::F32 ? 1.0 / 255.0 : 1.0;
    std::vector<double> values;
    for (const auto& pixel : codes)
        for (const char channel : format.channelFormat) {
            // Maps each channel letter of the format to its index in RGBA. For BGRA the first
            // pixel comes out as 200, 64, 0, 17.
            const int index = std::string("RGBA").find(channel);
            // With opaque set, alpha becomes 255, or 1.0 for float. Callers set it for the
            // expected output when the source has no alpha.
            values.push_back((index == 3 && opaque ? 255.0 : pixel[index]) * scale);
        }
    return values;
}

// Four channels means the layout carries alpha.
bool hasAlpha(const FrameFormat& format) { return format.channelFormat.size() == 4; }

class EverydayPairs : public testing::TestWithParam<std::tuple<FrameFormat, FrameFormat>> {};

TEST_P(EverydayPairs, ConvertWithTheRightValues) {
    const auto& [source, destination] = GetParam();
    Encoder encoder(source, destination);
    FrameSinkDestination sink;
    encoder.connect(&sink);
    encoder.start();
    encoder.encode(samples::fullFrameOf(source, twoPixels(source, false)));
    const std::unique_ptr<IFrame> result = sink.takeFrame();
    // Throws if the sink's frame isn't a FullFrame, which fails the test.
    auto& image = dynamic_cast<Tolvane::FullFrame&>(*result);
    EXPECT_EQ(image.format(), destination);
    samples::expectSamplesNear(image.image(), twoPixels(destination, !hasAlpha(source)), 1e-6);
}

// Every ordered pair of the five layouts, including the five equal pairs, makes 25 cases.
INSTANTIATE_TEST_SUITE_P(AllPairs, EverydayPairs, testing::Combine(testing::ValuesIn(everyday), testing::ValuesIn(everyday)));

}  // namespace
