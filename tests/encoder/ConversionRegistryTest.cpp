/*
 * Checks the conversion path table against the converters it names and against the Encoder that
 * uses it. The table is keyed by a (destination, source) pair, so registryRows flips each entry
 * into source-first order. checksOf then walks each path step by step, and verdictOf asks the
 * matching converter table whether that hop is listed. Other tests run every path on a real frame,
 * confirm that frames without pixels are refused, and pin the table's shape: how many rows have
 * each path length, which formats lead into and out of the hub, and which formats never appear as
 * sources.
 */
#include "framlith/encoder/ConversionRegistry.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framlith/encoder/Encoder.h"
#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "framlith/flow/ImageColourspace.h"
#include "tests/encoder/FilterKinds.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FrameProbes.h"
#include "tests/support/PoolFixture.h"
#include "tests/support/Presets.h"

using namespace Framlith;
using Tolvane::FrameFormat;
using F = FrameFormat;

namespace {

// One path table entry in source-first order; steps holds the path's filters in the order the
// frame passes through them.
struct RegistryRow {
    FrameFormat source;
    FrameFormat destination;
    std::vector<ConversionStep> steps;
};

// The table key is (destination, source), so key.second becomes the source; the last step landing
// on destination, checked in the first test, confirms this order.
std::vector<RegistryRow> registryRows() {
    std::vector<RegistryRow> rows;
    for (const auto& [key, steps] : ConversionPathTable())
        rows.push_back({key.second, key.first, steps});
    return rows;
}

// Whether a step's filter converts `from` into `to`, and the table that says so.
struct Verdict {
    // True when the filter's own table lists the hop; table names that table for the failure
    // message.
    bool converts;
    std::string table;
};

// Converter tables use the same destination-first key, hence {to, from}; a count of 1 means the
// hop is listed.
template <typename Processor>
Verdict converterVerdict(const FrameFormat& from, const FrameFormat& to, const char* table) {
    return {Processor::table().count({to, from}) == 1, table};
}

// Picks the table by filter class name and applies each filter's extra rules. A filter name with
// no table here gives a false verdict whose message names the filter, so an unexpected filter in a
// path fails the first test.
Verdict verdictOf(const std::string& filter, const FrameFormat& from, const FrameFormat& to) {
    // A colourspace step may also leave the format unchanged, but it must never change the channel
    // type.
    if (filter == "ConvertColourspace") {
        const bool found = from == to || ColourspaceTable().count({{from.colourspace, from.channelFormat},
                                                                    {to.colourspace, to.channelFormat}}) == 1;
        return {found && from.channelType == to.channelType, "ColourspaceTable"};
    }
    // A bit depth step changes only the channel type; colourspace and channel order must stay the
    // same.
    if (filter == "ConvertBitDepth") {
        const bool found = BitDepthTable().count({from.channelType, to.channelType}) == 1;
        return {found && from.colourspace == to.colourspace && from.channelFormat == to.channelFormat,
                "BitDepthTable"};
    }
    if (filter == "ConvertToFullFrame")
        return converterVerdict<ImageToFullFrame>(from, to, "UnpackingTable");
    if (filter == "ConvertToPackedFrame")
        return converterVerdict<ImageToPackedFrame>(from, to, "PackingTable");
    if (filter == "ConvertYCbCr42xToRGB")
        return converterVerdict<ImageYCbCr42xToRGB>(from, to, "YCbCr42xToRGBTable");
    if (filter == "ConvertRGBtoYCbCr42x")
        return converterVerdict<ImageRGBtoYCbCr42x>(from, to, "RGBtoYCbCr42xTable");
    if (filter == "ConvertYCoCgDXT5toRGB")
        return converterVerdict<ImageYCoCgDXT5toRGB>(from, to, "YCoCgDXT5toRGBTable");
    if (filter == "ConvertRGBtoYCoCgDXT5")
        return converterVerdict<ImageRGBtoYCoCgDXT5>(from, to, "RGBtoYCoCgDXT5Table");
    return {false, "no table for " + filter};
}

struct StepCheck {
    std::string filter;
    FrameFormat from;
    FrameFormat to;
    Verdict verdict;
};

// Chains the hops: each step's input is the previous step's output, starting from the row's
// source. For example, from RGB_U8, steps to BGRA_U8 and then BGRA_F32 give the checks RGB_U8 to
// BGRA_U8 and BGRA_U8 to BGRA_F32.
std::vector<StepCheck> checksOf(const RegistryRow& row) {
    std::vector<StepCheck> checks;
    FrameFormat from = row.source;
    for (const ConversionStep& step : row.steps) {
        const std::string filter = kinds::filterName(step);
        checks.push_back({filter, from, step.first, verdictOf(filter, from, step.first)});
        from = step.first;
    }
    return checks;
}

std::string describe(const RegistryRow& row) { return toString(row.source) + " -> " + toString(row.destination); }

TEST(ConversionRegistry, EveryStepIsARowOfItsFiltersTable) {
    for (const RegistryRow& row : registryRows()) {
        // ASSERT stops the whole test at the first empty path, because checksOf would have nothing
        // to check for it.
        ASSERT_FALSE(row.steps.empty()) << describe(row);
        // The path must end exactly on the row's destination, or the Encoder would hand on the
        // wrong format.
        EXPECT_EQ(row.steps.back().first, row.destination) << describe(row);
        for (const StepCheck& check : checksOf(row))
            EXPECT_TRUE(check.verdict.converts)
                << describe(row) << ": " << check.filter << " from " << toString(check.from) << " to "
                << toString(check.to) << " is not a row of " << check.verdict.table;
    }
}

// Pixels of every sample within the format's range: random codes for full formats, random bytes
// for packed ones.
std::unique_ptr<Tolvane::IImageFrame> sampleFrame(const FrameFormat& format, int rows, int cols) {
    // A fixed seed makes every run fill the same pixels, so a failure on one path reproduces.
    cv::RNG rng(1234);
    auto frame = testsupport::imageFrameOf(format, rows, cols);
    cv::Mat& image = frame->image();
    if (Tolvane::isPackedFrameFormat(format)) {
        // A one-row byte view over the frame's own buffer lets a single fill cover every byte of a
        // packed layout, whatever its element type.
        cv::Mat bytes(1, static_cast<int>(image.total() * image.elemSize()), CV_8U, image.data);
        rng.fill(bytes, cv::RNG::UNIFORM, 0, 256);
    } else {
        // Full frames get uniform samples from 0 up to their channel type's full-scale value, so
        // every sample is a valid input.
        rng.fill(image, cv::RNG::UNIFORM, 0.0, Tolvane::fullScaleValue(format.channelType));
    }
    return frame;
}

// Runs each path end to end through a real Encoder and sink.
TEST(ConversionRegistry, EveryPathConvertsAnEightByEightFrame) {
    for (const RegistryRow& row : registryRows()) {
        SCOPED_TRACE(describe(row));
        std::unique_ptr<IFrame> result;
        // Each row runs inside its own try block, so a throwing path records a failure and the
        // loop moves on to the next row instead of ending the test.
        try {
            Encoder encoder(row.source, row.destination);
            FrameSinkDestination sink;
            encoder.connect(&sink);
            encoder.start();
            encoder.encode(sampleFrame(row.source, 8, 8));
            result = sink.takeFrame();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->format(), row.destination);
        EXPECT_EQ(result->rows(), 8);
        EXPECT_EQ(result->cols(), 8);
    }
}

// Every pair of presets that an Encoder is built for: equal formats, registry rows and the paths
// through the hub.
std::vector<std::pair<FrameFormat, FrameFormat>> encodablePairs() {
    // choosePath throws runtime_error when no path exists; its result is discarded, and only pairs
    // that don't throw are kept.
    std::vector<std::pair<FrameFormat, FrameFormat>> pairs;
    for (const auto& source : testsupport::allPresets())
        for (const auto& destination : testsupport::allPresets())
            try {
                Encoder::choosePath(source.format, destination.format);
                pairs.emplace_back(source.format, destination.format);
            } catch (const std::runtime_error&) {
            }
    return pairs;
}

// Frames without pixels, both ways the library makes frames: over raw frame data whose pixel
// bytes would start after a header, as the file reader holds them (a data pointer, no bytes), and
// allocated (no data pointer).
struct FrameMaker {
    const char* name;
    std::unique_ptr<Tolvane::IImageFrame> (*make)(const FrameFormat& format, int rows, int cols);
};

// The raw-data maker picks the packed or full frame factory by format, because each layout has its
// own constructor.
const FrameMaker frameMakers[] = {
    {"over raw data",
     [](const FrameFormat& format, int rows, int cols) {
         auto data = testsupport::PoolFixture::rawData(28, 28);
         if (Tolvane::isPackedFrameFormat(format))
             return Tolvane::createPackedFrame(format, rows, cols, std::move(data));
         return Tolvane::createFullFrame(format, rows, cols, std::move(data));
     }},
    {"allocated", testsupport::imageFrameOf},
};

class FramesWithoutPixels : public testsupport::PoolFixture {};

// Every path between two formats refuses them with one message; equal formats pass the frame on
// untouched, as they pass every frame.
TEST_F(FramesWithoutPixels, AreRefusedOnEveryPathBetweenTwoFormats) {
    // The expected count of 297 ties this test to the current preset list and path rules; adding a
    // preset or a path changes it.
    const auto pairs = encodablePairs();
    EXPECT_EQ(pairs.size(), 297u);
    for (const auto& [source, destination] : pairs)
        for (const auto& [rows, cols] : {std::make_pair(4, 0), std::make_pair(0, 4), std::make_pair(0, 0)})
            for (const FrameMaker& maker : frameMakers) {
                SCOPED_TRACE(toString(source) + " -> " + toString(destination) + " at " + std::to_string(rows) +
                             "x" + std::to_string(cols) + " " + maker.name);
                Encoder encoder(source, destination);
                FrameSinkDestination sink;
                encoder.connect(&sink);
                encoder.start();
                auto frame = maker.make(source, rows, cols);
                // Precondition: the frame really holds no pixels, or the expected refusal would
                // mean nothing.
                ASSERT_TRUE(frame->image().empty());
                // The address is kept before the frame is moved, so the pass-through case can
                // check that the sink got the very same object.
                const IFrame* sent = frame.get();
                const std::string error = testsupport::errorOf([&] { encoder.encode(std::move(frame)); });
                if (source == destination) {
                    EXPECT_EQ(error, "(no error)");
                    EXPECT_EQ(sink.takeFrame().get(), sent);
                } else {
                    EXPECT_EQ(error, "no image data in frame");
                    // A refused frame must not reach the sink.
                    EXPECT_FALSE(sink.takeFrame());
                }
            }
}

TEST(ConversionRegistry, HasItsRowsWithTheirStepCounts) {
    // Maps each path length to the number of rows of that length: 140 one-step rows, 25 two-step
    // rows and 2 three-step rows, 167 in all.
    std::map<size_t, int> rowsByLength;
    for (const auto& [key, steps] : ConversionPathTable())
        ++rowsByLength[steps.size()];
    // Both YCbCr sources reach RGBA through BGRA in two steps, since the decoder has no RGBA output.
    EXPECT_EQ(rowsByLength, (std::map<size_t, int>{{1, 140}, {2, 25}, {3, 2}}));
}

TEST(ConversionRegistry, HasNoRowFromAFormatToItself) {
    // Equal formats are handled outside the table; choosePath gives them a single
    // ConvertNoOperation step.
    for (const auto& [key, steps] : ConversionPathTable())
        EXPECT_NE(key.first, key.second) << toString(key.first);
}

TEST(ConversionRegistry, LeadsIntoAndOutOfTheHub) {
    const FrameFormat hub = Encoder::hubFormat();
    std::set<FrameFormat> intoHub, outOfHub;
    // intoHub collects the sources of rows that end at the hub; outOfHub collects the destinations
    // of rows that start from it.
    for (const auto& [key, steps] : ConversionPathTable()) {
        if (key.first == hub)
            intoHub.insert(key.second);
        if (key.second == hub)
            outOfHub.insert(key.first);
    }
    EXPECT_EQ(intoHub, (std::set<FrameFormat>{F::RGB_U8(), F::BGR_U8(), F::BGR_F32(), F::RGBA_U8(), F::BGRA_U8(),
                                              F::BGR_DPX_FILLED(), F::RGB_DPX_FILLED(), F::BGR_SMPTE_2110(),
                                              F::RGB_SMPTE_2110(), F::YUYV_422(), F::YCbCr422_U10(),
                                              F::YCbCrA4224_U12(), F::YCbCr420_U8(), F::YCoCg_DXT5()}));
    EXPECT_EQ(outOfHub, (std::set<FrameFormat>{F::BGR_U8(), F::RGB_U8(), F::BGRA_U8(), F::RGBA_U8(),
                                               F::BGR_DPX_FILLED(), F::RGB_DPX_FILLED(), F::BGR_SMPTE_2110(),
                                               F::RGB_SMPTE_2110(), F::YUYV_422(), F::YCbCr422_U10(),
                                               F::YCbCrA4224_U12(), F::YCbCr420_U8(), F::YCoCg_DXT5()}));

    // Counts the source and destination pairs reachable only by chaining two rows through the hub.
    // The 14 sources times 13 destinations give 182 pairs. Removing the 13 pairs of equal formats
    // leaves 169, and 100 of those have no direct row.
    int throughHubOnly = 0;
    for (const FrameFormat& source : intoHub)
        for (const FrameFormat& destination : outOfHub)
            if (source != destination && ConversionPathTable().count({destination, source}) == 0)
                ++throughHubOnly;
    EXPECT_EQ(throughHubOnly, 100);
}

// destinations is taken from key.first and sources from key.second, following the table's
// destination-first key.
TEST(ConversionRegistry, NoRowStartsFromTheseOrLeadsToDpxPacked) {
    std::set<FrameFormat> sources, destinations;
    for (const auto& [key, steps] : ConversionPathTable()) {
        destinations.insert(key.first);
        sources.insert(key.second);
    }
    for (const FrameFormat& format :
         {F::RGB_DXT1(), F::RGB_U16(), F::BGR_U10(), F::BGR_U12(), F::RGB_F32(), F::CoCgAY_U8()})
        EXPECT_EQ(sources.count(format), 0u) << toString(format);
    // The two DPX packed formats may be converted from, but no row produces them.
    for (const FrameFormat& format : {F::BGR_DPX_PACKED(), F::RGB_DPX_PACKED()}) {
        EXPECT_EQ(sources.count(format), 1u) << toString(format);
        EXPECT_EQ(destinations.count(format), 0u) << toString(format);
    }
}

}  // namespace
