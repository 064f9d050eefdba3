#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/ModuleLoader.h"
#include "host/RoundTrip.h"
#include "host/SourcePicture.h"
#include "tests/support/SharedPhotographs.h"
#include "tests/support/TempDir.h"

namespace {

// What each codec must give back of any picture: the exact codecs come within half a step of
// their depth, and only the two alpha codecs keep alpha.
struct CodecLimit {
    const char* codec;
    double largestError;  // red, green or blue, as a fraction of full scale
    bool keepsAlpha;
};

constexpr double anyError = 1.0;
constexpr double slack = 1e-6;  // float rounding of the read-back values

const CodecLimit limits[] = {
    {"8-bit YCoCg DXT5", anyError, false},
    {"8-bit YCbCr 4:2:0", anyError, false},
    {"8-bit YCbCr 4:2:2", anyError, false},
    {"10-bit YCbCr 4:2:2", anyError, false},
    {"12-bit RGB 4:4:4", 0.5 / 4095, false},
    {"10-bit RGB 4:4:4", 0.5 / 1023, false},
    {"8-bit RGB 4:4:4", 0.5 / 255, false},
    {"8-bit RGB 4:4:4:4 (+ alpha)", 0.5 / 255, true},
    {"10/12-bit hybrid YCbCr 4:2:2:4 (+ alpha)", anyError, true},
};

// Lowest RGB PSNR (dB) of the lossy codecs on each shared photograph: about half a decibel below
// what they reach, so a change of arithmetic that costs quality shows.
struct PhotoQuality {
    const char* file;
    double dxt5, ycbcr420, ycbcr422, ycbcr422u10, hybrid4224;
};

const PhotoQuality photoQualities[] = {
    {"fruits.jpg", 39.7, 39.8, 45.2, 45.8, 42.8},
    {"baboon.jpg", 33.0, 32.5, 40.5, 40.7, 37.7},
    {"rubberwhale1.png", 40.0, 39.9, 42.5, 42.8, 39.9},
    {"chicky_512.png", 40.6, 42.9, 45.9, 46.6, 43.6},
};

void PrintTo(const PhotoQuality& quality, std::ostream* os) { *os << quality.file; }

// Both modules are loaded once for the whole executable and never unloaded, as the host does.
class WriteRoundTrip : public testing::Test {
protected:
    static void SetUpTestSuite() {
        kqxhost::loadModule(KQX_READER_MODULE);
        kqxhost::loadModule(KQX_WRITER_MODULE);
    }

    static void expectWithinLimits(const kqxhost::RoundTripReport& report) {
        ASSERT_EQ(report.rows.size(), std::size(limits));
        for (std::size_t i = 0; i < report.rows.size(); ++i) {
            const kqxhost::RoundTripRow& row = report.rows[i];
            const CodecLimit& limit = limits[i];
            SCOPED_TRACE(row.codec);
            ASSERT_EQ(row.codec, limit.codec);
            ASSERT_TRUE(row.ok()) << row.errors.front();
            EXPECT_LE(row.difference.rgbMaxError, limit.largestError + slack);
            EXPECT_EQ(row.alphaKept, limit.keepsAlpha) << "alpha error " << row.difference.alphaMaxError;
            EXPECT_GT(row.fileBytes, 28u);
        }
    }

    testsupport::TempDir dir_;
};

TEST_F(WriteRoundTrip, PatternsComeBackThroughEveryCodec) {
    for (const std::string& name : kqxhost::patternNames()) {
        SCOPED_TRACE(name);
        const auto report = kqxhost::roundTrip(kqxhost::loadSourcePicture("pattern:" + name), dir_.file(name));
        expectWithinLimits(report);
    }
}

class PhotoRoundTrip : public WriteRoundTrip, public testing::WithParamInterface<PhotoQuality> {};

TEST_P(PhotoRoundTrip, ComesBackThroughEveryCodecAboveItsQuality) {
    const std::string folder = testsupport::sharedPhotographFolder();
    STOP_WITHOUT_SHARED_PHOTOGRAPHS(folder);
    const PhotoQuality& quality = GetParam();
    const auto report =
        kqxhost::roundTrip(kqxhost::loadSourcePicture(folder + "/" + quality.file), dir_.file("out"));
    expectWithinLimits(report);
    ASSERT_EQ(report.rows.size(), 9u);
    const std::pair<int, double> lossy[] = {
        {0, quality.dxt5}, {1, quality.ycbcr420}, {2, quality.ycbcr422}, {3, quality.ycbcr422u10}, {8, quality.hybrid4224}};
    for (const auto& [index, lowest] : lossy)
        EXPECT_GE(report.rows[index].difference.rgbPsnr, lowest) << report.rows[index].codec;
}

INSTANTIATE_TEST_SUITE_P(SharedPhotographs, PhotoRoundTrip, testing::ValuesIn(photoQualities),
                         [](const testing::TestParamInfo<PhotoQuality>& info) {
                             const std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
