/*
 * Tests the reader plugin the way the host drives it. Each test writes a media file into a
 * temporary directory, builds a reader for it on a Read operation, and observes only the Read's
 * error list and the rows that engine fills. The call order follows the host's: construction reads
 * the headers, open prepares the frame, and engine copies a span of one row into a Row as floats.
 * Failures are checked as reported errors, never as exceptions, except when the Read itself is
 * null.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/KnobList.h"
#include "plugins/reader/ReaderPlugin.h"
#include "plugins/reader/kqxReaderFXK.h"
#include "plugins/reader/kqxReaderFormat.h"
#include "sdk/Read.h"
#include "tests/support/EightBitFloat.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/MediaFileBytes.h"
#include "tests/support/TempDir.h"

namespace {

using DD::Image::Channel;
using DD::Image::Read;
using DD::Image::Row;
using testsupport::eightBitFile;
using testsupport::eightBitToFloat;
using testsupport::MediaFileParts;
using testsupport::mediaFileBytes;

constexpr std::uint32_t rgbaCode = 0x204;

// What the host holds for one file: the read operation and the reader made for it.
struct HostedReader {
    // read is declared before reader, so it is built first and destroyed last. The reader is given
    // &read, so it must never outlive it.
    explicit HostedReader(const std::string& path) : read(path.c_str()) {
        reader.reset(kqxReaderPlugin::createReader(&read, -1, nullptr, 0));
    }
    std::vector<std::string> errors() const { return read.errors(); }

    Read read;
    std::unique_ptr<DD::Image::Reader> reader;
};

class ReaderPlugin : public testing::Test {
protected:
    // The failed-open test relies on a second craft under the same name giving the open reader the
    // new bytes.
    std::string craft(const MediaFileParts& parts, const std::string& name = "picture.9qx") {
        return dir_.write(name, mediaFileBytes(parts));
    }
    testsupport::TempDir dir_;
};

TEST_F(ReaderPlugin, RowsAreFlippedAndTakeBlueGreenRedAlphaFromTheFrame) {
    // RGBA 4 x 3: stored row 0 comes first in the file and is host row 2.
    const MediaFileParts parts = eightBitFile(rgbaCode, 4, 4, 3);
    HostedReader hosted(craft(parts));
    hosted.reader->open();
    ASSERT_TRUE(hosted.errors().empty()) << hosted.errors().front();

    for (int y = 0; y < 3; ++y) {
        Row row(0, 4);
        hosted.reader->engine(y, 0, 4, DD::Image::ChannelSet::rgba(), row);
        // Host row y comes from stored row height - 1 - y. For example, y = 0 reads stored row 2,
        // whose pixel x starts at byte (2 * 4 + x) * 4.
        const std::size_t storedRow = static_cast<std::size_t>(2 - y);
        for (int x = 0; x < 4; ++x) {
            const unsigned char* pixel = &parts.pixels[(storedRow * 4 + x) * 4];
            EXPECT_EQ(row[Channel::Red][x], eightBitToFloat(pixel[0])) << y << ' ' << x;
            EXPECT_EQ(row[Channel::Green][x], eightBitToFloat(pixel[1]));
            EXPECT_EQ(row[Channel::Blue][x], eightBitToFloat(pixel[2]));
            EXPECT_EQ(row[Channel::Alpha][x], eightBitToFloat(pixel[3]));
        }
    }
    EXPECT_TRUE(hosted.errors().empty());
}

// Any byte string is a file name: one that is not UTF-8 must reach the file unchanged.
TEST_F(ReaderPlugin, FileNamesThatAreNotUtf8Open) {
    HostedReader hosted(craft(eightBitFile(rgbaCode, 4, 2, 2), "latin1-\xE9\xFF.9qx"));
    hosted.reader->open();
    EXPECT_TRUE(hosted.errors().empty()) << hosted.errors().front();
}

TEST_F(ReaderPlugin, PartialRowWritesOnlyItsPixels) {
    const MediaFileParts parts = eightBitFile(rgbaCode, 4, 4, 3);
    HostedReader hosted(craft(parts));
    hosted.reader->open();
    Row row(0, 4);
    for (Channel c : {Channel::Red, Channel::Green, Channel::Blue, Channel::Alpha}) {
        // Every channel starts at -1, so pixels the reader leaves untouched can be seen.
        std::fill(row.writable(c), row.writable(c) + 4, -1.0f);
    }
    // The span 1 to 3 fills pixels 1 and 2 only. Pixel 1's red is byte 4 of its stored row and
    // pixel 2's alpha is byte 2 * 4 + 3 = 11.
    hosted.reader->engine(0, 1, 3, DD::Image::ChannelSet::rgba(), row);
    // Host row 0 is stored row 2, which starts at 2 rows * 4 pixels * 4 bytes = 32.
    const unsigned char* storedRow = &parts.pixels[2 * 4 * 4];
    EXPECT_EQ(row[Channel::Red][0], -1.0f);
    EXPECT_EQ(row[Channel::Red][1], eightBitToFloat(storedRow[4]));
    EXPECT_EQ(row[Channel::Alpha][2], eightBitToFloat(storedRow[11]));
    EXPECT_EQ(row[Channel::Red][3], -1.0f);
}

TEST_F(ReaderPlugin, RowRequestsOutsideThePictureAreReportedNotServed) {
    HostedReader hosted(craft(eightBitFile(rgbaCode, 4, 4, 3)));
    hosted.reader->open();
    const struct {
        int y, x, r;
    } outside[] = {{3, 0, 4}, {-1, 0, 4}, {0, 0, 5}, {0, -1, 2}, {0, 3, 2}};
    for (const auto& request : outside) {
        Row row(0, 8);
        hosted.reader->engine(request.y, request.x, request.r, DD::Image::ChannelSet::rgba(), row);
    }
    EXPECT_EQ(hosted.errors().size(), 5u);
    EXPECT_NE(hosted.errors().front().find("lies outside the picture of 4 x 3"), std::string::npos);
}

TEST_F(ReaderPlugin, ConcurrentRowRequestsAgreeWithSingleOnes) {
    const MediaFileParts parts = eightBitFile(0x206, 4, 64, 48, 3);
    HostedReader hosted(craft(parts));
    hosted.reader->open();
    // The expected green values come from single-threaded reads before any thread starts.
    std::vector<std::vector<float>> expected(48);
    for (int y = 0; y < 48; ++y) {
        Row row(0, 64);
        hosted.reader->engine(y, 0, 64, DD::Image::ChannelSet::rgba(), row);
        expected[y].assign(row[Channel::Green], row[Channel::Green] + 64);
    }
    std::vector<std::thread> threads;
    std::vector<int> mismatches(8, 0);
    // Eight threads share one reader, each with its own Row. Thread t reads rows t, t + 8 and so
    // on (6 rows) ten times, and counts mismatches only in its own slot.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            Row row(0, 64);
            for (int pass = 0; pass < 10; ++pass) {
                for (int y = t; y < 48; y += 8) {
                    hosted.reader->engine(y, 0, 64, DD::Image::ChannelSet::rgba(), row);
                    if (!std::equal(expected[y].begin(), expected[y].end(), row[Channel::Green])) ++mismatches[t];
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(mismatches, std::vector<int>(8, 0));
    EXPECT_TRUE(hosted.errors().empty());
}

struct BitCountRow {
    std::uint32_t code;
    int bits;
    // gtest prints each parameter through PrintTo, here with the code in hex.
    friend void PrintTo(const BitCountRow& row, std::ostream* os) {
        *os << "code 0x" << std::hex << row.code << std::dec << ", " << row.bits << " bits";
    }
};

class ReportedBitCount : public ReaderPlugin, public testing::WithParamInterface<BitCountRow> {};

// The constructor reads only the headers, so a header-only file is enough.
TEST_P(ReportedBitCount, FollowsTheFileFormatsChannelType) {
    // Only the code and the sizes are set, with frame size equal to picture size.
    MediaFileParts parts;
    parts.code = GetParam().code;
    parts.width = parts.frameWidth = 4;
    parts.height = parts.frameHeight = 2;
    HostedReader hosted(craft(parts));
    ASSERT_TRUE(hosted.errors().empty()) << hosted.errors().front();
    EXPECT_EQ(hosted.reader->info().bitDepth(), GetParam().bits);
    EXPECT_EQ(hosted.reader->info().format().width(), 4);
    // The channel set value is expected to be 15 for every code in the table, whatever its bit
    // depth.
    EXPECT_EQ(hosted.reader->info().channels().value(), 15u);
}

INSTANTIATE_TEST_SUITE_P(Table, ReportedBitCount,
                         testing::Values(BitCountRow{0x200, 8}, BitCountRow{0x206, 8}, BitCountRow{0x8, 8},
                                         BitCountRow{0x40, 8}, BitCountRow{0x20000000, 8}, BitCountRow{0x1200, 10},
                                         BitCountRow{0x1202, 10}, BitCountRow{0x1108, 10}, BitCountRow{0x10200, 12},
                                         BitCountRow{0x10202, 12}, BitCountRow{0x1100C, 12}));

TEST_F(ReaderPlugin, PictureSizeIsTheFileHeaders) {
    MediaFileParts parts = eightBitFile(rgbaCode, 4, 4, 3);
    // The headers claim 9 x 7 while the frame stays 4 x 3. info reports the header size as soon as
    // the reader is constructed.
    parts.width = 9;
    parts.height = 7;
    HostedReader hosted(craft(parts));
    EXPECT_EQ(hosted.reader->info().format().width(), 9);
    EXPECT_EQ(hosted.reader->info().format().height(), 7);
    // The frame of 4 x 3 cannot serve that picture: open refuses it instead of reading past it.
    hosted.reader->open();
    ASSERT_EQ(hosted.errors().size(), 1u);
    EXPECT_EQ(hosted.errors()[0], "Frame size 4 x 3 does not match the picture size 9 x 7");
    Row row(0, 9);
    // After a refused open, a row request reports a missing frame instead of reading past the
    // data.
    hosted.reader->engine(6, 0, 9, DD::Image::ChannelSet::rgba(), row);
    EXPECT_EQ(hosted.errors().back(), "No input frame!");
}

TEST_F(ReaderPlugin, ConstructorFailuresAreReported) {
    MediaFileParts dxt1 = eightBitFile(rgbaCode, 4, 4, 3);
    // The error quotes the replaced code in lowercase hex.
    dxt1.code = 0x83F0;
    HostedReader unsupported(craft(dxt1));
    EXPECT_EQ(unsupported.errors(),
              std::vector<std::string>{"Frame reading is not supported for 9qx media header format 0x83f0"});

    // A Read without a path gets an error, while a null Read makes createReader throw. The
    // exception is compared against errorOf's result.
    Read nameless(nullptr);
    std::unique_ptr<DD::Image::Reader> reader(kqxReaderPlugin::createReader(&nameless, -1, nullptr, 0));
    EXPECT_EQ(nameless.errors(), std::vector<std::string>{"Reader could not obtain filename"});

    EXPECT_EQ(testsupport::errorOf([] {
                  std::unique_ptr<DD::Image::Reader>(kqxReaderPlugin::createReader(nullptr, -1, nullptr, 0));
              }),
              "Invalid Op passed to kqxReader");
}

TEST_F(ReaderPlugin, FourthMagicByteIsNotTestedButRefusedOnOpen) {
    MediaFileParts parts = eightBitFile(rgbaCode, 4, 4, 3);
    // testFile looks only at the first three bytes, so it still accepts the file. The error is
    // already there after construction, with no call to open.
    parts.magic = "9qxA";
    const auto bytes = mediaFileBytes(parts);
    EXPECT_TRUE(kqxReaderPlugin::testFile(-1, bytes.data(), static_cast<int>(bytes.size())));
    HostedReader hosted(craft(parts));
    EXPECT_EQ(hosted.errors(), std::vector<std::string>{"Media file is corrupt"});
}

TEST(ReaderPluginFileTest, AcceptsBlocksBeginningWith9qx) {
    const struct {
        const char* bytes;
        int length;
        bool accepted;
    } rows[] = {{"9qx ", 4, true}, {"9qxZ", 4, true}, {"9qx", 3, true}, {"9q", 2, false},
                {"9qy ", 4, false}, {"kqx ", 4, false}, {"9qx ", 2, false}, {nullptr, 0, false}};
    for (const auto& row : rows) {
        EXPECT_EQ(kqxReaderPlugin::testFile(-1, reinterpret_cast<const unsigned char*>(row.bytes), row.length),
                  row.accepted)
            << (row.bytes ? row.bytes : "null") << ' ' << row.length;
    }
}

TEST_F(ReaderPlugin, FailedOpenNeitherWedgesTheReaderNorServesTheOldFrame) {
    const std::string path = craft(eightBitFile(0x200, 3, 4, 3));
    HostedReader hosted(path);
    hosted.reader->open();
    ASSERT_TRUE(hosted.errors().empty());

    // Same size, other format: the conversion itself fails, between the encoder's start and stop.
    craft(eightBitFile(0x202, 3, 4, 3));
    // open fails on the second file, and the reader then must not serve rows from the first one.
    hosted.reader->open();
    ASSERT_EQ(hosted.errors().size(), 1u);
    // rfind from position 0 returning 0 means the message starts with this text.
    EXPECT_EQ(hosted.errors()[0].rfind("input format must be ", 0), 0u) << hosted.errors()[0];
    Row row(0, 4);
    hosted.reader->engine(0, 0, 4, DD::Image::ChannelSet::rgba(), row);
    EXPECT_EQ(hosted.errors().back(), "No input frame!");

    craft(eightBitFile(0x200, 3, 4, 3, 9));
    // Errors are cleared so that the third file's open and row read can be shown to add none.
    hosted.read.clearErrors();
    hosted.reader->open();
    EXPECT_TRUE(hosted.errors().empty()) << hosted.errors().front();
    hosted.reader->engine(0, 0, 4, DD::Image::ChannelSet::rgba(), row);
    EXPECT_TRUE(hosted.errors().empty());
}

TEST(ReaderPluginRegistration, OneDescriptionForBothFileTypes) {
    const auto* description = DD::Image::Reader::Description::find("9qx");
    ASSERT_NE(description, nullptr);
    // Both extensions must resolve to the very same Description.
    EXPECT_EQ(DD::Image::Reader::Description::find("kqx"), description);
    EXPECT_EQ(description->fileTypes(), (std::vector<std::string>{"9qx", "kqx"}));
    EXPECT_STREQ(description->label, "kqx");
    EXPECT_EQ(description->test, &kqxReaderPlugin::testFile);
    EXPECT_EQ(description->constructor, &kqxReaderPlugin::createReader);
    EXPECT_EQ(description->license, nullptr);
}

TEST(ReaderPluginFormat, ShowsOneTextKnobWithBothVersions) {
    Read read("x.9qx");
    // The format's knobs must be a single unnamed static text knob that stores nothing.
    std::unique_ptr<DD::Image::ReaderFormat> format(kqxReaderPlugin::createReaderFormat(&read));
    kqxhost::KnobList knobs;
    format->knobs(knobs);
    ASSERT_EQ(knobs.knobs().size(), 1u);
    const auto& knob = *knobs.knobs()[0];
    EXPECT_EQ(knob.type(), DD::Image::KnobType::StaticText);
    EXPECT_EQ(knob.storeType(), DD::Image::StoreType::None);
    EXPECT_EQ(knob.name(), "");
    EXPECT_EQ(knob.text(), "Reader Plugin version = 2.3.1\nFramlith Library version = 0.1.31 Beta");
}

}  // namespace
