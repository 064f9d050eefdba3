/*
 * Tests of TolvaneMediaFileReader built from files written byte by byte into the fixture's
 * directory. One hand-built golden file is checked field by field. A table of malformed files maps
 * each file to its exact error text, with an empty text meaning the file reads. The fixture's
 * outcomeOf runs each table file through the reader, and its pool_ records the largest block the
 * reader asks for, so every table case also proves nothing oversized was allocated. Further tests
 * cover the path an error carries, the path kept after a failed open, header state after a frame
 * is read, and choosing a raw-frame creator.
 */
#include "framlith/mediafile/TolvaneMediaFileReader.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/mediafile/MediaFileAccessException.h"
#include "tests/mediafile/MediaFileReaderFixture.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace {

using Framlith::MediaFileAccessException;
using Framlith::TolvaneMediaFileReader;
using Tolvane::FrameFormat;
using testsupport::eightBitFile;
using testsupport::errorOf;
using testsupport::MediaFileParts;
using testsupport::mediaFileBytes;

class MediaFileReader : public testsupport::MediaFileReaderFixture {};

// The 4 x 2 RGB example: 20 header bytes, 8 frame-header bytes, 24 pixel bytes.
std::vector<unsigned char> goldenFile() {
    // Fixed layout: the media header ends at byte 20 and the frame header at byte 28. Multi-byte
    // fields are little-endian, so bytes 8..11 read as 0x00000200.
    std::vector<unsigned char> bytes = {
        '9', 'q', 'x', ' ', 0x01, 0x01, 0x01, 0x00,  // magic, headerByte4, headerByte5, version, headerByte7
        0x00, 0x02, 0x00, 0x00,                      // code 0x200 (RGB)
        0x04, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // width 4, reserved, height 2, reserved
        0x04, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,  // frame width 4, headerWord1 1, frame height 2
    };
    // The values 100..123 are all different, so the memcmp below would catch pixels that were
    // shifted or reordered.
    for (int i = 0; i < 24; ++i) bytes.push_back(static_cast<unsigned char>(100 + i));
    return bytes;
}

TEST_F(MediaFileReader, GoldenExampleParsesFieldByField) {
    const auto bytes = goldenFile();
    // 20 header bytes plus 8 frame-header bytes plus 24 pixel bytes (4 x 2 pixels x 3 channels)
    // make 52.
    ASSERT_EQ(bytes.size(), 52u);
    FileStreamFactory factory;
    TolvaneMediaFileReader reader(&factory);
    reader.open(craft(bytes));

    const auto header = reader.mediaHeader();
    EXPECT_EQ(header.headerByte4, 1);
    EXPECT_EQ(header.headerByte5, 1);
    EXPECT_EQ(header.headerVersion, 1);
    EXPECT_EQ(header.headerByte7, 0);
    EXPECT_EQ(header.mediaHeaderFormat, 0x200u);
    EXPECT_EQ(header.width, 4);
    EXPECT_EQ(header.height, 2);
    const auto frameHeader = reader.frameHeader();
    EXPECT_EQ(frameHeader.width, 4);
    EXPECT_EQ(frameHeader.headerWord1, 1);
    EXPECT_EQ(frameHeader.height, 2);

    auto frame = reader.readFrame();
    auto* image = dynamic_cast<Tolvane::IImageFrame*>(frame.get());
    ASSERT_NE(image, nullptr);
    // The code 0x200 selects the 8-bit RGB frame format.
    EXPECT_EQ(image->format(), FrameFormat::RGB_U8());
    EXPECT_EQ(image->rows(), 2);
    EXPECT_EQ(image->cols(), 4);
    const cv::Mat& pixels = image->image();
    ASSERT_TRUE(pixels.isContinuous());
    // The pixels start at offset 28, right after both headers.
    EXPECT_EQ(std::memcmp(pixels.data, bytes.data() + 28, 24), 0);
    // The frame lies over the pooled block the bytes were read into, not over a copy.
    EXPECT_EQ(pixels.data, image->rawData().pixelData());
}

struct MalformedCase {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string message;  // "" when the file reads
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// Drops the last count bytes. withoutLast(rgb, rgb.size() - 19) therefore keeps only the first 19
// bytes.
std::vector<unsigned char> withoutLast(std::vector<unsigned char> bytes, std::size_t count) {
    bytes.resize(bytes.size() - count);
    return bytes;
}

// Appends count filler bytes of 0xEE after a complete file.
std::vector<unsigned char> withExtra(std::vector<unsigned char> bytes, std::size_t count) {
    bytes.insert(bytes.end(), count, 0xEE);
    return bytes;
}

// A valid RGB file whose picture and frame are both 4 x 2 with 24 pixel bytes, as the table's
// messages and cut lengths show.
MediaFileParts rgbFile() { return eightBitFile(0x200, 3, 4, 2); }

// Takes the parts by value, so each case changes a fresh copy of rgbFile and no case affects
// another.
MediaFileParts with(MediaFileParts parts, void (*change)(MediaFileParts&)) {
    change(parts);
    return parts;
}

const std::string endOfFile = "Media file has unexpectedly reached End-Of-File";
const std::string corrupt = "Media file is corrupt";

// The cut cases sit at the boundaries. HeaderCutShort keeps 19 bytes, one short of the media
// header. NoFrameHeader keeps exactly 20. FrameHeaderCutShort keeps 27, one short of 28. For
// version 2, 20 extension bytes follow the header, giving a 72-byte file; removing 44 leaves 28
// bytes, so the frame header is missing.
std::vector<MalformedCase> malformedCases() {
    const auto rgb = mediaFileBytes(rgbFile());
    return {
        {"Empty", {}, corrupt},
        {"OnlyThreeMagicBytes", {'9', 'q', 'x'}, corrupt},
        {"WrongMagic", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.magic = "9qy "; })), corrupt},
        {"LetterAfterMagicThatIsNotZ", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.magic = "9qxA"; })),
         corrupt},
        {"AlternativeMagicReadsAlike", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.magic = "9qxZ"; })),
         ""},
        {"HeaderCutShort", withoutLast(rgb, rgb.size() - 19), endOfFile},
        {"NoFrameHeader", withoutLast(rgb, rgb.size() - 20), endOfFile},
        {"FrameHeaderCutShort", withoutLast(rgb, rgb.size() - 27), endOfFile},
        // The extension takes the frame header's bytes.
        {"Version2WithoutExtension",
         withoutLast(mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.headerVersion = 2; })), 20 + 24),
         endOfFile},
        {"Version2WithExtension", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.headerVersion = 2; })), ""},
        {"Version255IsAboveOneUnsigned",
         mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.headerVersion = 255; })), ""},
        {"PixelDataOneByteShort", withoutLast(rgb, 1), endOfFile},
        {"NoPixelData", withoutLast(rgb, 24), endOfFile},
        {"TrailingBytesAreNotRead", withExtra(rgb, 5), ""},
        {"UnknownCodePrintsFourDigits", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.code = 5; })),
         "Frame reading is not supported for media header format 0x0005"},
        {"Dxt1CodeIsWrittenButNotRead", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.code = 0x83F0; })),
         "Frame reading is not supported for media header format 0x83f0"},
        {"LongCodePrintsAllDigits", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.code = 0x12345678; })),
         "Frame reading is not supported for media header format 0x12345678"},
        {"ZeroPictureWidth", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.width = 0; })),
         "Media file picture size 0 x 2 is empty"},
        {"ZeroFrameHeight", mediaFileBytes(with(rgbFile(), [](MediaFileParts& p) { p.frameHeight = 0; })),
         "Media file frame size 4 x 0 is empty"},
        // 28 bytes that claim about 12 GiB of pixels: refused before any allocation.
        {"HugeClaimInTinyFile",
         mediaFileBytes(with(rgbFile(),
                             [](MediaFileParts& p) {
                                 // Only the code is changed here; the size fields are set on the
                                 // next line.
                                 p.code = 0x206;
                                 // 65535 is the largest value each size field is set to here, so
                                 // the claimed pixel count is as large as these parts can make it.
                                 p.width = p.height = p.frameWidth = p.frameHeight = 65535;
                                 // With no pixels, the file holds only its 28 header bytes.
                                 p.pixels.clear();
                             })),
         endOfFile},
    };
}

class MalformedMediaFile : public testsupport::MediaFileReaderFixture,
                           public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedMediaFile, HasItsExactOutcome) {
    // outcomeOf gives the error text, or an empty string when a frame is read, so one comparison
    // covers both success and failure rows.
    EXPECT_EQ(outcomeOf(GetParam().bytes), GetParam().message);
    // 48 is twice the 24 bytes a valid file needs. A reader that allocated from the claimed sizes
    // before finding end-of-file would fail here in HugeClaimInTinyFile.
    EXPECT_LE(pool_->largestRequest(), 48u) << "no block beyond the 24 pixel bytes of a valid file";
    // Even the rows with odd magic or version must yield the same 4 x 2 RGB frame.
    if (GetParam().message.empty()) {
        ASSERT_NE(frame_, nullptr);
        EXPECT_EQ(frame_->format(), FrameFormat::RGB_U8());
        EXPECT_EQ(frame_->cols(), 4);
        EXPECT_EQ(frame_->rows(), 2);
    }
}

// Uses each case's name as the test name; the names are valid identifiers.
INSTANTIATE_TEST_SUITE_P(Table, MalformedMediaFile, testing::ValuesIn(malformedCases()),
                         [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

// The path is passed in wide form, but the exception must carry it in narrow form, including the
// non-ASCII byte.
TEST_F(MediaFileReader, ErrorsCarryTheNarrowedPath) {
    FileStreamFactory factory;
    TolvaneMediaFileReader reader(&factory);
    // The four bytes are not the magic, so open fails while checking it.
    const std::wstring path = craft({'n', 'o', 'p', 'e'}, "odd-\xE9-name.9qx");
    try {
        reader.open(path);
        FAIL() << "a file without the magic opened";
    } catch (const MediaFileAccessException& error) {
        EXPECT_EQ(error.filePath, dir_.file("odd-\xE9-name.9qx"));
        EXPECT_STREQ(error.what(), "Media file is corrupt");
    }
}

// A failed open reports the new path in its exception but leaves the reader's earlier path in
// place.
TEST_F(MediaFileReader, FailedOpenKeepsTheEarlierPath) {
    FileStreamFactory factory;
    TolvaneMediaFileReader reader(&factory);
    const std::wstring good = craft(mediaFileBytes(rgbFile()));
    reader.open(good);
    const std::wstring missing = Framlith::widenPath(dir_.file("missing.9qx"));
    try {
        reader.open(missing);
        FAIL() << "a missing file opened";
    } catch (const MediaFileAccessException& error) {
        EXPECT_STREQ(error.what(), "Failed to open file");
        EXPECT_EQ(error.filePath, dir_.file("missing.9qx"));
    }
    // The path given back is the wide one passed to the successful open.
    EXPECT_EQ(reader.filePath(), good);
}

// Reading the header before any open throws. Once the single frame has been read, a second
// readFrame finds no header and fails with the message below.
TEST_F(MediaFileReader, HeadersAreGoneAfterTheFrameIsRead) {
    FileStreamFactory factory;
    TolvaneMediaFileReader reader(&factory);
    EXPECT_THROW(reader.mediaHeader(), MediaFileAccessException);
    reader.open(craft(mediaFileBytes(rgbFile())));
    reader.readFrame();
    EXPECT_EQ(errorOf([&] { reader.readFrame(); }), "Media header not available, check the file is open");
}

// A width of 3 is not a multiple of the two pixels per 4-byte block. The reader gets as far as
// building the frame, and the frame creation throws.
TEST_F(MediaFileReader, PackedWidthThatIsNoBlockMultipleIsRefusedByTheFrame) {
    MediaFileParts parts;
    parts.code = 0x8;  // YUYV 4:2:2, two pixels per 4-byte block
    parts.width = parts.frameWidth = 3;
    parts.height = parts.frameHeight = 1;
    parts.pixels.assign(4, 0);
    EXPECT_THROW(outcomeOf(mediaFileBytes(parts)), std::runtime_error);
}

// rawFrameCreator wraps a plain function in std::function; target<CreatorFunction>() recovers that
// pointer so it can be compared with the expected creator.
TEST(MediaFileReaderCreators, ChooseByFrameKind) {
    const Tolvane::RawFrameCreator full = TolvaneMediaFileReader::rawFrameCreator(FrameFormat::RGB_U8());
    const Tolvane::RawFrameCreator packed = TolvaneMediaFileReader::rawFrameCreator(FrameFormat::YUYV_422());
    using CreatorFunction = std::unique_ptr<Tolvane::IImageFrame> (*)(const FrameFormat&, int, int,
                                                                      std::unique_ptr<RawFrameData>);
    ASSERT_NE(full.target<CreatorFunction>(), nullptr);
    ASSERT_NE(packed.target<CreatorFunction>(), nullptr);
    EXPECT_EQ(*full.target<CreatorFunction>(), &Tolvane::createFullFrame);
    EXPECT_EQ(*packed.target<CreatorFunction>(), &Tolvane::createPackedFrame);

    FrameFormat unknown = FrameFormat::RGB_U8();
    // Changing only the channel letters gives a format that no creator is found for.
    unknown.channelFormat = "XYZ";
    EXPECT_EQ(errorOf([&] { TolvaneMediaFileReader::rawFrameCreator(unknown); }),
              "Raw frame creator not available for frame format  " + toString(unknown));
}

}  // namespace
