/*
 * These tests load the reader module at KQX_READER_MODULE and read crafted files through the
 * host's readFile, checking the float RGBA picture, the bit depth, the errors and the knob texts.
 * The fixture writes a MediaFileParts' bytes into its own temporary folder under a chosen name and
 * reads them with four threads. Parameterized suites cover four eight-bit pixel layouts and every
 * packed file. Plain tests cover corrupt files, how the file name leads to a reader, and the
 * version text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/ModuleLoader.h"
#include "host/ReadSession.h"
#include "tests/support/CorruptMediaFiles.h"
#include "tests/support/EightBitFloat.h"
#include "tests/support/MediaFileBytes.h"
#include "tests/support/PackedMediaFiles.h"
#include "tests/support/TempDir.h"

namespace {

using testsupport::eightBitFile;
using testsupport::eightBitToFloat;
using testsupport::MediaFileParts;
using testsupport::mediaFileBytes;

// The module is loaded once for the whole executable and never unloaded, as the host does.
class ReadThroughModule : public testing::Test {
protected:
    // gtest calls this before the first test of each suite built on this fixture, so EightBitFile
    // and PackedFile also load the module before they read.
    static void SetUpTestSuite() { kqxhost::loadModule(KQX_READER_MODULE); }

    // The name is the one the file gets in the folder, ".9qx" unless another is given. dir_.write
    // returns the path that readFile opens.
    kqxhost::ReadOutcome read(const MediaFileParts& parts, const std::string& name = "picture.9qx") {
        kqxhost::ReadOptions options;
        options.threads = 4;
        return kqxhost::readFile(dir_.write(name, mediaFileBytes(parts)), options);
    }

    testsupport::TempDir dir_;
};

// code is the format code passed to eightBitFile; channels is 3 or 4 bytes per stored pixel.
struct EightBitFormat {
    const char* name;
    std::uint32_t code;
    int channels;
    // For BGR, for example, red is byte 2 and blue is byte 0 of each stored pixel.
    int red, green, blue, alpha;  // byte of each within a stored pixel; alpha -1 when absent
    friend void PrintTo(const EightBitFormat& format, std::ostream* os) { *os << format.name; }
};

class EightBitFile : public ReadThroughModule, public testing::WithParamInterface<EightBitFormat> {};

// The saved picture's top row is host row height - 1, which is the file's first stored row, so
// picture pixel (i, j) is stored pixel (i, j).
TEST_P(EightBitFile, ReadsBackBitExactlyAsFloats) {
    const EightBitFormat& format = GetParam();
    const MediaFileParts parts = eightBitFile(format.code, format.channels, 7, 5, 11);
    const kqxhost::ReadOutcome outcome = read(parts);
    ASSERT_TRUE(outcome.ok()) << outcome.errors.front();
    EXPECT_EQ(outcome.info.bitDepth(), 8);
    ASSERT_EQ(outcome.picture.rows, 5);
    ASSERT_EQ(outcome.picture.cols, 7);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 7; ++j) {
            // The stored pixel starts at (i * 7 + j) * channels; for RGBA, pixel (1, 2) starts at
            // byte 9 * 4 = 36.
            const unsigned char* stored = &parts.pixels[static_cast<std::size_t>(i * 7 + j) * format.channels];
            const cv::Vec4f& got = outcome.picture.at<cv::Vec4f>(i, j);
            // A format without alpha must read back as fully opaque, alpha 1.
            const float alpha = format.alpha < 0 ? 1.0f : eightBitToFloat(stored[format.alpha]);
            // The comparison is exact: each sample must equal eightBitToFloat of its stored byte,
            // with no tolerance.
            ASSERT_EQ(got, cv::Vec4f(eightBitToFloat(stored[format.red]), eightBitToFloat(stored[format.green]),
                                     eightBitToFloat(stored[format.blue]), alpha))
                << "pixel " << i << ", " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EightBitFile,
                         testing::Values(EightBitFormat{"RGB", 0x200, 3, 0, 1, 2, -1},
                                         EightBitFormat{"BGR", 0x202, 3, 2, 1, 0, -1},
                                         EightBitFormat{"RGBA", 0x204, 4, 0, 1, 2, 3},
                                         EightBitFormat{"BGRA", 0x206, 4, 2, 1, 0, 3}),
                         [](const testing::TestParamInfo<EightBitFormat>& info) { return std::string(info.param.name); });

class PackedFile : public ReadThroughModule, public testing::WithParamInterface<testsupport::PackedMediaFile> {};

// Each file decodes on its way to float BGRA, so the picture is within a float's rounding of the
// exact value: far below one step of the narrowest sample (1 / 255).
TEST_P(PackedFile, ReadsBackTheValuesOfItsBlocks) {
    // Each file gives its own size, bit depth and expected picture in RGBA float order.
    const testsupport::PackedMediaFile& file = GetParam();
    const kqxhost::ReadOutcome outcome = read(file.parts(), file.name);
    ASSERT_TRUE(outcome.ok()) << outcome.errors.front();
    EXPECT_EQ(outcome.info.bitDepth(), file.bitDepth);
    ASSERT_EQ(outcome.picture.rows, file.height);
    ASSERT_EQ(outcome.picture.cols, file.width);
    for (int i = 0; i < file.height; ++i) {
        for (int j = 0; j < file.width; ++j) {
            const testsupport::RgbaFloat& expected = file.picture[static_cast<std::size_t>(i * file.width + j)];
            const cv::Vec4f& got = outcome.picture.at<cv::Vec4f>(i, j);
            for (int channel = 0; channel < 4; ++channel) {
                // A tolerance of 1e-6 allows float rounding but is far below 1/255 (about 0.0039).
                ASSERT_NEAR(got[channel], expected[channel], 1e-6)
                    << "pixel " << i << ", " << j << " channel " << "RGBA"[channel];
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PackedFile, testing::ValuesIn(testsupport::packedMediaFiles()),
                         [](const testing::TestParamInfo<testsupport::PackedMediaFile>& info) {
                             // gtest test names may hold only letters, digits and underscores, so
                             // the text before the first '.' is kept and each '-' becomes '_';
                             // "a-b.kqx" becomes "a_b".
                             std::string name = info.param.name.substr(0, info.param.name.find('.'));
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

TEST_F(ReadThroughModule, CorruptFilesReportTheirMessageAndGiveNoPicture) {
    // Each corrupt file must give exactly its own message as the only error, and no picture at
    // all.
    for (const testsupport::CorruptMediaFile& file : testsupport::corruptMediaFiles()) {
        SCOPED_TRACE(file.name);
        const kqxhost::ReadOutcome outcome = read(file.parts, file.name);
        EXPECT_EQ(outcome.errors, std::vector<std::string>{file.message});
        EXPECT_TRUE(outcome.picture.empty());
    }
}

TEST_F(ReadThroughModule, KqxNameAndUnknownNamesReachTheReaderToo) {
    // The same 2 × 2 RGB file is read under a ".kqx" and a ".bin" name, and both reads must
    // succeed.
    const MediaFileParts parts = eightBitFile(0x200, 3, 2, 2);
    EXPECT_TRUE(read(parts, "picture.kqx").ok());
    // No reader claims ".bin": the host offers the first bytes to every reader's test.
    EXPECT_TRUE(read(parts, "picture.bin").ok());
    // A two-byte file that no reader accepts, read with default options, gives "No reader for" and
    // its path, and never reaches a reader.
    const kqxhost::ReadOutcome other = kqxhost::readFile(dir_.write("other.bin", {'P', '6'}));
    EXPECT_EQ(other.errors, std::vector<std::string>{"No reader for " + dir_.file("other.bin")});
    EXPECT_FALSE(other.reachedReader);
}

TEST_F(ReadThroughModule, VersionKnobIsShown) {
    // The reader's version texts arrive as one static-text entry, joined by a newline.
    const kqxhost::ReadOutcome outcome = read(eightBitFile(0x200, 3, 2, 2));
    EXPECT_EQ(outcome.knobTexts,
              std::vector<std::string>{"Reader Plugin version = 2.3.1\nFramlith Library version = 0.1.31 Beta"});
}

}  // namespace
