/*
 * Tests the writer plugin the way the host drives it. HostedWriter wires a float picture through a
 * PictureSource as input 0 of a Write and copies its info and depth. It then creates the writer,
 * gathers its knobs and chooses a codec by index on the "Output format" knob. execute clears
 * earlier errors, runs the writer and returns only its own errors. File contents are checked after
 * the headerBytes header, and error cases must leave no new file, or the old one untouched.
 */
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/frame/FrameFormat.h"
#include "host/KnobList.h"
#include "host/PictureSource.h"
#include "framlith/mediafile/OutputCodecTable.h"
#include "plugins/writer/WriterPlugin.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"
#include "tests/support/TempDir.h"

namespace {

using DD::Image::Channel;
using DD::Image::Write;
using DD::Image::Writer;
using Bytes = std::vector<unsigned char>;

constexpr int rgb8 = 6;
constexpr int rgba8 = 7;
constexpr std::size_t headerBytes = 28;

// A picture whose every value tells where it came from: red x, green y, blue and alpha fixed
// per row, all on exact 8-bit steps.
cv::Mat numberedPicture(int rows, int cols) {
    // Every value is a whole number over 255, so 8-bit output is exact. For example, row 2, column
    // 1 gives 10, 20, 202, 102.
    cv::Mat picture(rows, cols, CV_32FC4);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x)
            picture.at<cv::Vec4f>(y, x) = cv::Vec4f(x * 10.0f, y * 10.0f, 200.0f + y, 100.0f + y) / 255.0f;
    return picture;
}

// What the host holds for one write node: the picture's operation, the write operation and the
// writer made for it, with its knobs. A null path is a write operation without a file name.
struct HostedWriter {
    HostedWriter(const cv::Mat& picture, const char* path, int codec, int depth = 4)
        : source(picture), write(path) {
        // The input is set before its info is copied, and the depth is set before the writer is
        // created. Knobs are gathered before setCodec, which looks its knob up by name in them.
        write.setInput(0, &source);
        write.info() = source.info();
        write.depth(depth);
        writer.reset(kqxWriterPlugin::createWriter(&write));
        writer->knobs(knobs);
        setCodec(codec);
    }
    // Any index is stored here, even one outside the menu. Such an index is reported only when
    // execute runs.
    void setCodec(int codec) { knobs.find("Output format")->setIntValue(codec); }
    std::vector<std::string> execute() {
        // Clearing first keeps errors from an earlier execution out of the result.
        write.clearErrors();
        writer->execute();
        return write.errors();
    }

    kqxhost::PictureSource source;
    Write write;
    std::unique_ptr<Writer> writer;
    kqxhost::KnobList knobs;
};

class WriterPlugin : public testing::Test {
protected:
    std::string path(const std::string& name = "out.kqx") const { return dir_.file(name); }
    Bytes pixelBytes(const std::string& file) const {
        const Bytes bytes = testsupport::readBytes(file);
        // A file shorter than the header gives an empty vector rather than a negative range.
        return bytes.size() < headerBytes ? Bytes() : Bytes(bytes.begin() + headerBytes, bytes.end());
    }

    testsupport::TempDir dir_;
};

TEST_F(WriterPlugin, RegistersOneWriterForKqxAndK9qx) {
    const Writer::Description* kqx = Writer::Description::find("kqx");
    ASSERT_NE(kqx, nullptr);
    EXPECT_EQ(Writer::Description::find("k9qx"), kqx);
    EXPECT_EQ(kqx->fileTypes(), (std::vector<std::string>{"kqx", "k9qx"}));
    EXPECT_EQ(kqx->constructor, &kqxWriterPlugin::createWriter);
    EXPECT_EQ(kqx->license, nullptr);
}

TEST_F(WriterPlugin, KnobsAreTheCodecMenuThenTheVersionText) {
    HostedWriter hosted(numberedPicture(2, 2), path().c_str(), 0);
    const auto& knobs = hosted.knobs.knobs();
    ASSERT_EQ(knobs.size(), 2u);
    const DD::Image::Knob& menu = *knobs[0];
    EXPECT_EQ(menu.type(), DD::Image::KnobType::Enumeration);
    EXPECT_EQ(menu.storeType(), DD::Image::StoreType::Int);
    EXPECT_EQ(menu.name(), "Output format");
    EXPECT_EQ(menu.label(), "Output format");
    EXPECT_EQ(menu.flags(), 0x2000000);
    std::vector<std::string> codecNames;
    // outputCodecNames is a null-terminated array, and the menu must list exactly its entries.
    for (const char* const* name = Framlith::outputCodecNames(); *name != nullptr; ++name)
        codecNames.push_back(*name);
    EXPECT_EQ(menu.items(), codecNames);
    int index = -1;
    // intValue returns whether the knob holds an integer and writes it to index. The constructor
    // chose 0.
    ASSERT_TRUE(menu.intValue(index));
    EXPECT_EQ(index, 0);
    const DD::Image::Knob& version = *knobs[1];
    EXPECT_EQ(version.type(), DD::Image::KnobType::StaticText);
    EXPECT_EQ(version.storeType(), DD::Image::StoreType::None);
    EXPECT_EQ(version.text(), "Writer Plugin version = 2.3.1\nFramlith Library version = " + Framlith::libraryVersion());
}

TEST_F(WriterPlugin, HelpHasSixCrLfLinesWithNotesThird) {
    HostedWriter hosted(numberedPicture(2, 2), path().c_str(), 0);
    const std::string help = hosted.writer->help();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits at each CRLF and keeps the text after the last one, so six lines means five CRLFs.
    for (std::size_t end; (end = help.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(help.substr(start, end - start));
    lines.push_back(help.substr(start));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[2], "Notes:");
    EXPECT_NE(lines[1].find(".9qx and .kqx"), std::string::npos);
    EXPECT_NE(lines[3].find(".tga"), std::string::npos);
    EXPECT_EQ(lines[4].front(), ' ');
    EXPECT_EQ(lines[4].back(), ' ');
    EXPECT_EQ(help.find('\n'), help.find("\r\n") + 1);  // no bare line feeds
    EXPECT_EQ(help.find('%'), std::string::npos);
}

TEST_F(WriterPlugin, CodecIndexOutsideTheNineIsReportedAndWritesNothing) {
    // -1 and 9 lie just outside the menu's indexes 0 to 8. Each pass builds a fresh writer on the
    // same path.
    for (const int index : {-1, 9}) {
        HostedWriter hosted(numberedPicture(2, 2), path().c_str(), index);
        EXPECT_EQ(hosted.execute(),
                  (std::vector<std::string>{"Output codec selection error, invalid ID " + std::to_string(index)}));
        EXPECT_FALSE(std::filesystem::exists(path()));
    }
}

// The file's first stored row is the picture's top row (host row height - 1).
TEST_F(WriterPlugin, RowsAreFlippedIntoTheFileAndAlphaIsCopiedAtDepthFour) {
    const cv::Mat picture = numberedPicture(3, 2);
    HostedWriter hosted(picture, path().c_str(), rgba8);
    ASSERT_EQ(hosted.execute(), std::vector<std::string>());
    Bytes expected;
    // Expected bytes follow the picture's matrix rows 0 to 2, each pixel as R, G, B, A. Row 1,
    // column 1 gives 10, 10, 201, 101.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (const int value : {x * 10, y * 10, 200 + y, 100 + y})
                expected.push_back(static_cast<unsigned char>(value));
    EXPECT_EQ(pixelBytes(path()), expected);
}

struct DepthRow {
    int depth;
    unsigned requestedChannels;
    bool red, green, blue, alpha;  // whether each is taken from the picture
    friend void PrintTo(const DepthRow& row, std::ostream* os) { *os << "depth " << row.depth; }
};

class WriterPluginDepth : public WriterPlugin, public testing::WithParamInterface<DepthRow> {};

// Colour channels beyond the depth are black, never read from the row (the picture source fills
// what was not asked for with NaN); alpha beyond the depth is opaque. An earlier write of the
// same size leaves white, transparent pixels in the pool's block that the frame may reuse.
TEST_P(WriterPluginDepth, TakesOnlyTheRequestedChannels) {
    const DepthRow& row = GetParam();
    {
        // This write runs in its own scope, so its writer is gone before the tested one is made.
        HostedWriter earlier(cv::Mat(1, 2, CV_32FC4, cv::Scalar(1, 1, 1, 0)), path("earlier.kqx").c_str(), rgba8);
        ASSERT_EQ(earlier.execute(), std::vector<std::string>());
    }
    const cv::Mat picture(1, 2, CV_32FC4, cv::Scalar(51, 102, 153, 204) / 255.0);
    HostedWriter hosted(picture, path().c_str(), rgba8, row.depth);
    ASSERT_EQ(hosted.execute(), std::vector<std::string>());
    // The requested set grows with depth as 0, 1, 3, 7, 15. Depth 5 still asks for 15.
    EXPECT_EQ(hosted.source.requestedChannels().value(), row.requestedChannels);
    EXPECT_EQ(hosted.source.requestedArea().width(), 2);
    EXPECT_EQ(hosted.source.requestedArea().height(), 1);
    // A channel not taken is written as 0, or as 255 for alpha. Depth 2 gives 51, 102, 0, 255.
    const Bytes expectedPixel{static_cast<unsigned char>(row.red ? 51 : 0), static_cast<unsigned char>(row.green ? 102 : 0),
                              static_cast<unsigned char>(row.blue ? 153 : 0), static_cast<unsigned char>(row.alpha ? 204 : 255)};
    Bytes expected = expectedPixel;
    expected.insert(expected.end(), expectedPixel.begin(), expectedPixel.end());
    EXPECT_EQ(pixelBytes(path()), expected);
}

INSTANTIATE_TEST_SUITE_P(Depths, WriterPluginDepth, testing::Values(
    DepthRow{0, 0u, false, false, false, false},
    DepthRow{1, 1u, true, false, false, false},
    DepthRow{2, 3u, true, true, false, false},
    DepthRow{3, 7u, true, true, true, false},
    DepthRow{4, 15u, true, true, true, true},
    DepthRow{5, 15u, true, true, true, true}));

// Alpha is the row's alpha channel, whatever the host writes at index 3; red, green and blue are
// the channels at indexes 0 to 2, here green's place taken by alpha.
TEST_F(WriterPlugin, AlphaComesFromTheRowsAlphaWhicheverChannelIndexThreeIs) {
    const cv::Mat picture(1, 2, CV_32FC4, cv::Scalar(51, 102, 153, 204) / 255.0);
    HostedWriter hosted(picture, path().c_str(), rgba8);
    // Index 1 now carries alpha and index 3 green. The file gets red 51, then 204 in green's
    // place, blue 153, and alpha 204.
    hosted.write.channels({Channel::Red, Channel::Alpha, Channel::Blue, Channel::Green});
    ASSERT_EQ(hosted.execute(), std::vector<std::string>());
    EXPECT_EQ(hosted.source.requestedChannels(), DD::Image::ChannelSet::rgba());
    EXPECT_EQ(pixelBytes(path()), (Bytes{51, 204, 153, 204, 51, 204, 153, 204}));
}

TEST_F(WriterPlugin, ProgressRunsToThreeTenthsOverTheRows) {
    HostedWriter hosted(numberedPicture(4, 2), path().c_str(), rgb8);
    ASSERT_EQ(hosted.execute(), std::vector<std::string>());
    const std::vector<double> progress = hosted.write.progressReports();
    ASSERT_EQ(progress.size(), 4u);
    // There is one report per row at row / 4 * 0.3, so the last is 0.225, not 0.3.
    const double expected[] = {0.0, 0.075, 0.15, 0.225};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(progress[i], expected[i]);
}

TEST_F(WriterPlugin, InputWithoutRowsIsReportedNotFollowed) {
    HostedWriter hosted(numberedPicture(2, 2), path().c_str(), rgb8);
    DD::Image::Op notAPicture;
    // A missing input and an Op that is not a picture must give the same error.
    for (DD::Image::Op* input : {static_cast<DD::Image::Op*>(nullptr), &notAPicture}) {
        hosted.write.setInput(0, input);
        EXPECT_EQ(hosted.execute(), (std::vector<std::string>{"Writer input 0 is not connected to a picture"}));
    }
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(WriterPlugin, MissingFileNameIsReported) {
    HostedWriter hosted(numberedPicture(2, 2), nullptr, rgb8);
    EXPECT_EQ(hosted.execute(), (std::vector<std::string>{"Writer could not obtain filename"}));
}

TEST_F(WriterPlugin, OversizePictureIsRefusedBeforeAnyRowIsAskedFor) {
    // 65536 is one more than the largest width the file can hold. The empty progress list shows no
    // row was asked for.
    HostedWriter hosted(cv::Mat(1, 65536, CV_32FC4, cv::Scalar::all(0.5)), path().c_str(), rgb8);
    EXPECT_EQ(hosted.execute(), (std::vector<std::string>{
        "Frame of 65536 x 1 pixels is larger than a media file can describe (65535 x 65535)"}));
    EXPECT_TRUE(hosted.write.progressReports().empty());
    EXPECT_FALSE(std::filesystem::exists(path()));
}

// A conversion that fails half-way leaves the encoder running; the next execution builds a new one.
TEST_F(WriterPlugin, FailedConversionKeepsTheOldFileAndTheNextExecutionSucceeds) {
    const std::string file = dir_.write("out.kqx", {'o', 'l', 'd'});
    // Codec 2 fails on the odd width of 3.
    HostedWriter hosted(numberedPicture(2, 3), file.c_str(), 2);  // 4:2:2 needs an even width
    EXPECT_EQ(hosted.execute().size(), 1u);
    EXPECT_EQ(testsupport::readBytes(file), (Bytes{'o', 'l', 'd'}));
    hosted.setCodec(rgb8);
    EXPECT_EQ(hosted.execute(), std::vector<std::string>());
    // The rgb8 file is the header plus 2 rows * 3 pixels * 3 bytes, 18 bytes in all.
    EXPECT_EQ(testsupport::readBytes(file).size(), headerBytes + 2 * 3 * 3);
}

}  // namespace
