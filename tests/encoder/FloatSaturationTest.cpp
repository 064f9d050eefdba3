#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"
#include "framlith/convert/encode/ImageRGBtoYCoCgDXT5.h"
#include "framlith/convert/encode/ImageToPackedFrame.h"
#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/ConvertBitDepth.h"
#include "framlith/flow/ImageColourspace.h"
#include "tests/support/ConvertHelpers.h"
#include "tests/support/Presets.h"

using namespace Framlith;
using Tolvane::ChannelType;
using Tolvane::FrameFormat;
using Tolvane::FullFrame;

namespace {

// One converter table row whose source holds floats, and how to run it.
struct FloatRow {
    std::string table;
    FrameFormat source;
    FrameFormat destination;
    std::function<cv::Mat(std::unique_ptr<FullFrame>)> run;
};

template <typename Processor>
void addProcessorRows(std::vector<FloatRow>& rows, const char* table, const FrameFormat& source,
                      const FrameFormat& destination) {
    if (Processor::table().count({destination, source}) == 0)
        return;
    rows.push_back({table, source, destination, [destination](std::unique_ptr<FullFrame> frame) {
                        Processor processor(destination);
                        return processor.onNewImage(std::move(frame))->image().clone();
                    }});
}

void addBitDepthRow(std::vector<FloatRow>& rows, const FrameFormat& source, const FrameFormat& destination) {
    const bool sameLayout =
        source.colourspace == destination.colourspace && source.channelFormat == destination.channelFormat;
    if (!sameLayout || BitDepthTable().count({source.channelType, destination.channelType}) == 0)
        return;
    rows.push_back({"BitDepthTable", source, destination, [destination](std::unique_ptr<FullFrame> frame) {
                        const ConvertBitDepth step(destination);
                        return dynamic_cast<FullFrame&>(*step.convert(std::move(frame))).image().clone();
                    }});
}

void addChannelOrderRow(std::vector<FloatRow>& rows, const FrameFormat& source, const FrameFormat& destination) {
    const bool listed = ColourspaceTable().count({{source.colourspace, source.channelFormat},
                                                  {destination.colourspace, destination.channelFormat}}) == 1;
    if (!listed || source.channelType != destination.channelType)
        return;
    rows.push_back({"ColourspaceTable", source, destination, [destination](std::unique_ptr<FullFrame> frame) {
                        ImageColourspace processor(destination);
                        return processor.onNewImage(std::move(frame))->image().clone();
                    }});
}

// Every row of every table, over all preset pairs, whose source samples are floats.
std::vector<FloatRow> floatSourceRows() {
    std::vector<FloatRow> rows;
    for (const auto& source : testsupport::allPresets()) {
        if (source.format.channelType != ChannelType::F32 || !Tolvane::isFullFrameFormat(source.format))
            continue;
        for (const auto& destination : testsupport::allPresets()) {
            const FrameFormat& from = source.format;
            const FrameFormat& to = destination.format;
            addBitDepthRow(rows, from, to);
            addChannelOrderRow(rows, from, to);
            addProcessorRows<ImageRGBtoYCbCr42x>(rows, "RGBtoYCbCr42xTable", from, to);
            addProcessorRows<ImageRGBtoYCoCgDXT5>(rows, "RGBtoYCoCgDXT5Table", from, to);
            addProcessorRows<ImageToPackedFrame>(rows, "PackingTable", from, to);
        }
    }
    return rows;
}

// A value that a float sample may hold, and the in-range sample it must act as when it becomes
// an integer code.
struct Extreme {
    const char* name;
    float value;
    float actsAs;
};

const float infinity = std::numeric_limits<float>::infinity();
const float denormal = std::numeric_limits<float>::denorm_min();
const Extreme extremes[] = {
    {"1e7", 1e7f, 1.0f},       {"-1e7", -1e7f, 0.0f},          {"+inf", infinity, 1.0f},
    {"-inf", -infinity, 0.0f}, {"NaN", std::nanf(""), 0.0f},   {"1e30", 1e30f, 1.0f},
    {"denormal", denormal, 0.0f}, {"-denormal", -denormal, 0.0f},
};

// 4 x 8 pixels (whole blocks of every layout) of distinct in-range samples, each of `channels`
// set to `value` in every pixel.
std::unique_ptr<FullFrame> frameWith(const FrameFormat& format, const std::string& channels, float value) {
    const int type = Tolvane::fullFrameOpenCvTypes().at(format);
    cv::Mat image(4, 8, type);
    auto* samples = image.ptr<float>();
    const auto count = static_cast<std::size_t>(image.channels());
    for (std::size_t i = 0; i < image.total() * count; ++i)
        samples[i] = channels.find(format.channelFormat.at(i % count)) != std::string::npos
                         ? value
                         : static_cast<float>(0.1 + 0.8 * static_cast<double>(i % 29) / 29.0);
    return std::make_unique<FullFrame>(format, image, false);
}

std::string describe(const FloatRow& row, char channel, const Extreme& extreme) {
    return row.table + " " + toString(row.source) + " to " + toString(row.destination) + ", " + channel + " = " +
           extreme.name;
}

// A huge or infinite sample gives the code of full scale, a negative one, NaN or a denormal the
// code of 0: exactly the codes of the in-range sample it acts as.
void expectCodesOfItsInRangeSample(const FloatRow& row, char channel, const Extreme& extreme) {
    const cv::Mat got = row.run(frameWith(row.source, {channel}, extreme.value));
    const cv::Mat want = row.run(frameWith(row.source, {channel}, extreme.actsAs));
    EXPECT_TRUE(testsupport::sameBytes(got, want)) << describe(row, channel, extreme);
}

// The Y'CbCr encoders turn every code computed from a NaN colour sample into 0: the pixels encode
// as if all their colour samples were NaN, every byte 0 but those of alpha codes.
void expectYCbCrCodesZeroed(const FloatRow& row, char channel, const Extreme& extreme) {
    const cv::Mat got = row.run(frameWith(row.source, {channel}, extreme.value));
    const cv::Mat want = row.run(frameWith(row.source, "RGB", extreme.value));
    EXPECT_TRUE(testsupport::sameBytes(got, want)) << describe(row, channel, extreme);
    if (row.destination.colourspace == Tolvane::Colourspace::YCbCr_ITU_T871) {
        EXPECT_EQ(cv::countNonZero(got.reshape(1, 1)), 0) << describe(row, channel, extreme);
    }
}

// A float output has no codes: the sample arrives as it was, bit for bit, wherever an in-range
// marker in its place lands.
void expectPassedThrough(const FloatRow& row, char channel, const Extreme& extreme) {
    const float marker = 0.125f;
    const cv::Mat got = row.run(frameWith(row.source, {channel}, extreme.value));
    const cv::Mat marked = row.run(frameWith(row.source, {channel}, marker));
    ASSERT_EQ(got.total() * got.channels(), marked.total() * marked.channels());
    int landed = 0;
    for (std::size_t i = 0; i < marked.total() * marked.channels(); ++i) {
        const float have = got.ptr<float>()[i];
        const float mark = marked.ptr<float>()[i];
        if (mark == marker) {
            ++landed;
            EXPECT_EQ(std::memcmp(&have, &extreme.value, sizeof have), 0) << describe(row, channel, extreme);
        } else {
            EXPECT_EQ(have, mark) << describe(row, channel, extreme);
        }
    }
    // Only a channel that the output drops lands nowhere.
    if (row.destination.channelFormat.find(channel) != std::string::npos) {
        EXPECT_GT(landed, 0) << describe(row, channel, extreme);
    }
}

void expectSaturates(const FloatRow& row, char channel, const Extreme& extreme) {
    if (row.destination.channelType == ChannelType::F32)
        expectPassedThrough(row, channel, extreme);
    else if (row.table == "RGBtoYCbCr42xTable" && std::isnan(extreme.value) && channel != 'A')
        expectYCbCrCodesZeroed(row, channel, extreme);
    else
        expectCodesOfItsInRangeSample(row, channel, extreme);
}

TEST(FloatSources, EveryRowSaturatesExtremeSamples) {
    const std::vector<FloatRow> rows = floatSourceRows();
    // Bit depth to U8, U10 and U12; channel order among the float layouts; the Y'CbCr encoders;
    // the packers. The DXT compressors take no float source.
    EXPECT_EQ(rows.size(), 38u);
    for (const FloatRow& row : rows)
        for (const char channel : row.source.channelFormat)
            for (const Extreme& extreme : extremes)
                expectSaturates(row, channel, extreme);
}

}  // namespace
