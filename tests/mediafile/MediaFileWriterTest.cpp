/*
 * Tests writeMediaFile, which writes a frame through a file stream factory to a target path as 28
 * header bytes followed by the frame's pixel bytes, row after row. Golden rows compare the exact
 * bytes for three formats. Refusal rows check the error text and that an existing target and its
 * directory are left untouched. Largest-side rows read 65535-pixel sides back through
 * TolvaneMediaFileReader. Stream-failure rows use a failing factory to break each write or the
 * close and expect the old file to survive. Frames are probes that can report when they are
 * destroyed.
 */
#include "framlith/mediafile/MediaFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaFileAccessException.h"
#include "framlith/mediafile/TolvaneMediaFileReader.h"
#include "tests/mediafile/FailingFileStream.h"
#include "tests/support/FrameProbes.h"
#include "tests/support/Presets.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Framlith::MediaFileAccessException;
using Framlith::writeMediaFile;
using Tolvane::FrameFormat;
using MatFrame = testsupport::ImageFrameProbe;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes fileBytes(const fs::path& path) { return testsupport::readBytes(path.string()); }

// Writes the text with no newline translation; the temporary ofstream closes at the end of the
// statement, so the file is complete before the next step.
void putFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Fills a matrix with 1, 2, 3, ... byte by byte.
cv::Mat countingMat(int rows, int cols, int type) {
    cv::Mat mat(rows, cols, type);
    // Walks total() * elemSize() bytes from data, which needs continuous memory; a freshly built
    // Mat has it. The cast makes values past 255 wrap to 0.
    for (std::size_t i = 0; i < mat.total() * mat.elemSize(); ++i)
        mat.data[i] = static_cast<unsigned char>(i + 1);
    return mat;
}

// Builds first, first + 1, and so on, wrapping modulo 256; for example, counting(3, 19) gives 19,
// 20, 21.
Bytes counting(std::size_t count, unsigned first = 1) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<unsigned char>(first + i);
    return bytes;
}

Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class MediaFileWriter : public testing::Test {
protected:
    // Each test gets its own target inside its own temporary directory, and the target does not
    // exist until a test creates it.
    void SetUp() override { target = directory / "out.9qx"; }

    // The frame is moved into writeMediaFile, so the caller loses it whether the write succeeds or
    // throws.
    void write(std::unique_ptr<Tolvane::IFrame> frame) { writeMediaFile(factory, target.wstring(), std::move(frame)); }

    // Runs a write that must fail and returns its message; the path must be the target's.
    std::string failure(std::unique_ptr<Tolvane::IFrame> frame) {
        // Every failure must point at the target: filePath is compared with the narrow form of
        // target's path.
        try {
            write(std::move(frame));
        } catch (const MediaFileAccessException& error) {
            EXPECT_EQ(error.filePath, target.string());
            return error.what();
        }
        // If nothing was thrown, the test is marked failed and an empty message is returned, so
        // the calling test can still finish.
        ADD_FAILURE() << "no exception";
        return {};
    }

    // Counts the directory entries; a count of 1 after a write shows that no temporary file was
    // left beside the target.
    std::size_t filesInDirectory() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), fs::directory_iterator()));
    }

    testsupport::TempDir temporary;
    FileStreamFactory factory;
    // Members are initialised in declaration order, so temporary already exists when directory
    // reads its path.
    const fs::path directory = temporary.path();
    fs::path target;
};

// fileSize is 28 plus the block matrix's bytes. For example, RgbaFourByTwo has 2 x 4 CV_8UC4
// blocks, which is 32 bytes, so the file is 60 bytes.
struct GoldenRow {
    const char* name;
    FrameFormat format;
    int rows, cols;           // the frame's size in pixels
    int blockRows, blockCols; // its matrix of pixel blocks, filled with 1, 2, 3, ...
    int matType;
    Bytes headers;            // the 28 header bytes; the matrix's bytes follow them
    std::size_t fileSize;
};

void PrintTo(const GoldenRow& row, std::ostream* os) { *os << row.name; }

class MediaFileWriterGolden : public MediaFileWriter, public testing::WithParamInterface<GoldenRow> {};

TEST_P(MediaFileWriterGolden, WritesBothHeadersThenThePixelBlocks) {
    const GoldenRow& row = GetParam();
    const cv::Mat blocks = countingMat(row.blockRows, row.blockCols, row.matType);
    write(std::make_unique<MatFrame>(row.format, row.rows, row.cols, blocks));
    const Bytes bytes = fileBytes(target);
    ASSERT_EQ(bytes.size(), row.fileSize);
    // The pixel part must equal the block matrix byte for byte: 1, 2, 3 and onward, straight after
    // the headers.
    EXPECT_EQ(bytes, concat(row.headers, counting(blocks.total() * blocks.elemSize())));
}

// The file sizes follow from the blocks: 8 RGBA pixels of 4 bytes give 60; six 4-byte YUYV blocks
// give 28 + 24; and one 8-byte DXT1 block covers the whole 4 x 4 frame.
INSTANTIATE_TEST_SUITE_P(Formats, MediaFileWriterGolden, testing::Values(
    GoldenRow{"RgbaFourByTwo", FrameFormat::RGBA_U8(), 2, 4, 2, 4, CV_8UC4,
              {'9', 'q', 'x', ' ', 1, 1, 1, 0, 0x04, 0x02, 0, 0, 4, 0, 0, 0, 2, 0, 0, 0,
               4, 0, 1, 0, 2, 0, 0, 0}, 60},
    // Two rows of three 4-byte blocks; the headers hold the size in pixels.
    GoldenRow{"YuyvSixByTwo", FrameFormat::YUYV_422(), 2, 6, 2, 3, CV_8UC4,
              {'9', 'q', 'x', ' ', 1, 1, 1, 0, 0x08, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0,
               6, 0, 1, 0, 2, 0, 0, 0}, 28 + 24},
    // Written with its own code, though the reader refuses it.
    GoldenRow{"Dxt1FourByFour", FrameFormat::RGB_DXT1(), 4, 4, 1, 1, CV_8UC(8),
              {'9', 'q', 'x', ' ', 1, 1, 1, 0, 0xF0, 0x83, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0,
               4, 0, 1, 0, 4, 0, 0, 0}, 28 + 8}),
    [](const testing::TestParamInfo<GoldenRow>& info) { return std::string(info.param.name); });

TEST_F(MediaFileWriter, SubMatrixViewIsWrittenRowAfterRowWithoutGaps) {
    const cv::Mat whole = countingMat(3, 5, CV_8UC3);
    const cv::Mat view = whole(cv::Rect(1, 1, 2, 2));
    ASSERT_FALSE(view.isContinuous());
    write(std::make_unique<MatFrame>(FrameFormat::RGB_U8(), 2, 2, view));
    const Bytes bytes = fileBytes(target);
    // The 3 x 5 CV_8UC3 source has a 15-byte row stride and counts from 1. The 2 x 2 view at
    // column 1, row 1 starts at byte 18, holding 19 to 24, and its next row starts at byte 33,
    // holding 34 to 39. The writer must copy 6 bytes per row and skip the gap between rows.
    const Bytes expected = concat(counting(6, 1 + 15 + 3), counting(6, 1 + 30 + 3));
    EXPECT_EQ(Bytes(bytes.begin() + 28, bytes.end()), expected);
}

TEST_F(MediaFileWriter, ReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    putFile(target, "an older and much longer file than the new one, by far, really it is");
    write(std::make_unique<MatFrame>(FrameFormat::RGB_U8(), 1, 1, countingMat(1, 1, CV_8UC3)));
    // A 1 x 1 RGB frame is 3 pixel bytes plus 28 header bytes, so 31 bytes in total. No tail of
    // the longer old file may remain.
    EXPECT_EQ(fileBytes(target).size(), 31u);
    EXPECT_EQ(filesInDirectory(), 1u);
}

TEST_F(MediaFileWriter, ReplacedFileKeepsItsPermissions) {
    // Owner read and write plus group read; the replaced target must end up with exactly this set.
    const fs::perms mode0640 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    putFile(target, "old");
    fs::permissions(target, mode0640);
    write(std::make_unique<MatFrame>(FrameFormat::RGB_U8(), 1, 1, countingMat(1, 1, CV_8UC3)));
    EXPECT_EQ(fileBytes(target).size(), 31u);
    EXPECT_EQ(fs::status(target).permissions(), mode0640);
}

TEST_F(MediaFileWriter, FrameIsDestroyedOnSuccessAndOnFailure) {
    bool destroyed = false;
    write(std::make_unique<MatFrame>(FrameFormat::RGB_U8(), 1, 1, countingMat(1, 1, CV_8UC3), &destroyed));
    EXPECT_TRUE(destroyed);
    destroyed = false;
    // BGRA_F32 is a refused format, so this run takes the failure path, yet the probe must still
    // be destroyed.
    failure(std::make_unique<MatFrame>(FrameFormat::BGRA_F32(), 1, 1, cv::Mat(1, 1, CV_32FC4), &destroyed));
    EXPECT_TRUE(destroyed);
}

struct RefusalRow {
    const char* name;
    // A factory rather than a frame, so each test run builds its own fresh frame.
    std::function<std::unique_ptr<Tolvane::IFrame>()> frame;
    std::string message;
};

void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class MediaFileWriterRefusal : public MediaFileWriter, public testing::WithParamInterface<RefusalRow> {};

// A refused frame leaves the file already at the target as it was, and no other file behind.
TEST_P(MediaFileWriterRefusal, GivesItsMessageAndKeepsTheOldFile) {
    // A 3-byte "old" target lets the test show that a refusal changes neither its content nor the
    // directory listing.
    putFile(target, "old");
    EXPECT_EQ(failure(GetParam().frame()), GetParam().message);
    EXPECT_EQ(fileBytes(target), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(filesInDirectory(), 1u);
}

template <typename Frame, typename... Args>
std::function<std::unique_ptr<Tolvane::IFrame>()> make(Args... args) {
    // The lambda copies args, so every call of the returned function makes a new frame from the
    // same arguments.
    return [=] { return std::make_unique<Frame>(args...); };
}

// The size messages give width x height, so 1 row of 65536 columns reads "65536 x 1". In the last
// row, a 2 x 3 matrix of 3-byte pixels is 18 bytes against 2 x 2 x 3 = 12 for the stated size.
INSTANTIATE_TEST_SUITE_P(Cases, MediaFileWriterRefusal, testing::Values(
    RefusalRow{"NoFrame", [] { return std::unique_ptr<Tolvane::IFrame>(); }, "no frame data"},
    RefusalRow{"FloatBgra", make<MatFrame>(FrameFormat::BGRA_F32(), 1, 1, cv::Mat(1, 1, CV_32FC4)),
               "Frame writing is not supported for format RGBA_F32_BGRA"},
    RefusalRow{"NoRows", make<MatFrame>(FrameFormat::RGB_U8(), 0, 4, cv::Mat(0, 4, CV_8UC3)),
               "No image data to write"},
    RefusalRow{"MatWithoutData", make<MatFrame>(FrameFormat::RGB_U8(), 2, 2, cv::Mat()), "No image data to write"},
    RefusalRow{"NeitherImageNorTexture", make<testsupport::OtherFrame>(FrameFormat::RGB_U8()), "No image data to write"},
    // Reaches the read-back through a pixel buffer, which refuses the empty texture handle.
    RefusalRow{"TextureWithoutTexture", make<testsupport::TextureFrameProbe>(), "texture does not have valid id"},
    RefusalRow{"TooWide", make<MatFrame>(FrameFormat::RGB_U8(), 1, 65536, cv::Mat(1, 65536, CV_8UC3)),
               "Frame of 65536 x 1 pixels is larger than a media file can describe (65535 x 65535)"},
    RefusalRow{"TooTall", make<MatFrame>(FrameFormat::YUYV_422(), 70000, 2, cv::Mat(70000, 1, CV_8UC4)),
               "Frame of 2 x 70000 pixels is larger than a media file can describe (65535 x 65535)"},
    RefusalRow{"MatDisagreesWithSize", make<MatFrame>(FrameFormat::RGB_U8(), 2, 2, cv::Mat(2, 3, CV_8UC3)),
               "Frame data of 18 bytes does not match the 12 bytes of its format and size"}),
    [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

struct LargestSideRow {
    const char* name;
    int rows, cols;
};

void PrintTo(const LargestSideRow& row, std::ostream* os) { *os << row.name; }

class MediaFileWriterLargestSide : public MediaFileWriter, public testing::WithParamInterface<LargestSideRow> {};

// The largest side a 16-bit header field holds is written, and the reader finds it in both headers.
TEST_P(MediaFileWriterLargestSide, IsWrittenAndReadBack) {
    const LargestSideRow& row = GetParam();
    // Every pixel is filled with 7 so the frame has data; only the sizes are checked.
    write(std::make_unique<MatFrame>(FrameFormat::RGB_U8(), row.rows, row.cols,
                                     cv::Mat(row.rows, row.cols, CV_8UC3, cv::Scalar(7))));
    Framlith::TolvaneMediaFileReader reader(&factory);
    reader.open(target.wstring());
    EXPECT_EQ(reader.mediaHeader().width, row.cols);
    EXPECT_EQ(reader.mediaHeader().height, row.rows);
    EXPECT_EQ(reader.frameHeader().width, row.cols);
    EXPECT_EQ(reader.frameHeader().height, row.rows);
    // 65535 RGB pixels of 3 bytes each, plus the 28 header bytes, whichever side is long.
    EXPECT_EQ(fileBytes(target).size(), 28u + 3u * 65535u);
}

INSTANTIATE_TEST_SUITE_P(WidthAndHeight, MediaFileWriterLargestSide, testing::Values(
    LargestSideRow{"OneRowOf65535", 1, 65535},
    LargestSideRow{"OneColumnOf65535", 65535, 1}),
    [](const testing::TestParamInfo<LargestSideRow>& info) { return std::string(info.param.name); });

// The format is refused before anything touches the disk, so neither the target nor a temporary
// file appears.
TEST_F(MediaFileWriter, RefusedFormatCreatesNoFile) {
    failure(std::make_unique<MatFrame>(FrameFormat::BGRA_F32(), 1, 1, cv::Mat(1, 1, CV_32FC4)));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(filesInDirectory(), 0u);
}

struct StreamFailureRow {
    int failingWrite;  // 0: the close fails
    const char* message;
};

void PrintTo(const StreamFailureRow& row, std::ostream* os) { *os << "write " << row.failingWrite; }

class MediaFileWriterStreamFailure : public MediaFileWriter, public testing::WithParamInterface<StreamFailureRow> {};

// However far the write got, the old file stays whole and the unfinished one is removed.
TEST_P(MediaFileWriterStreamFailure, IsReportedAndKeepsTheOldFile) {
    putFile(target, "old");
    // Streams from this factory fail on the given write number, or at the close when the number is
    // 0.
    writertest::FailingFileStreamFactory failing(GetParam().failingWrite);
    try {
        writeMediaFile(failing, target.wstring(),
                       std::make_unique<MatFrame>(FrameFormat::RGB_U8(), 2, 2, countingMat(2, 2, CV_8UC3)));
        ADD_FAILURE() << "no exception";
    } catch (const MediaFileAccessException& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
        EXPECT_EQ(error.filePath, target.string());
    }
    // However far the write got, the old 3 bytes survive and only the target is left in the
    // directory.
    EXPECT_EQ(fileBytes(target), (Bytes{'o', 'l', 'd'}));
    EXPECT_EQ(filesInDirectory(), 1u);
}

// Three writes per frame (file header, frame header, pixels) and then the close; only the message
// prefix tells a failed write from a failed close.
INSTANTIATE_TEST_SUITE_P(EachWriteAndTheClose, MediaFileWriterStreamFailure, testing::Values(
    StreamFailureRow{1, "Failed to write file: No space left on device"},   // file header
    StreamFailureRow{2, "Failed to write file: No space left on device"},   // frame header
    StreamFailureRow{3, "Failed to write file: No space left on device"},   // pixel bytes
    StreamFailureRow{0, "Failed to close file: No space left on device"}));

}  // namespace
