/*
 * Measures round-trip PSNR of the lossy packings (YUYV 4:2:2, 4:2:0, YCoCg DXT5 and RGB DXT1) on a
 * generated smooth picture and on a shared photograph. roundTrip sends a BGR 8-bit picture through
 * a codec's encoding table into its packed format, then through its decoding table back to BGR
 * 8-bit. Each codec must reach its own PSNR floors, and the measured values are recorded as test
 * properties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"
#include "tests/support/SharedPhotographs.h"

using namespace testsupport;
using F = Tolvane::FrameFormat;

namespace {

// One lossy path: the tables come from getter functions, source is the format given to the
// encoder, and decoded is the format read back.
struct LossyCodec {
    const char* name;
    const Framlith::FullToPackedTable& (*encoders)();
    const Framlith::PackedToFullTable& (*decoders)();
    F source;
    F packed;
    F decoded;
    // PSNR over R, G and B a little below what the codec reaches.
    double smoothDecibels;
    double photoDecibels;
};

// RGB-DXT1 is fed RGBA_U8, so roundTrip converts the BGR picture first. Every codec decodes to
// BGR_U8 so PSNR compares like with like.
const LossyCodec codecs[] = {
    {"YUYV-422", &Framlith::RGBtoYCbCr42xTable, &Framlith::YCbCr42xToRGBTable, F::BGR_U8(), F::YUYV_422(),
     F::BGR_U8(), 51.2, 45.5},
    {"9QX-420", &Framlith::RGBtoYCbCr42xTable, &Framlith::YCbCr42xToRGBTable, F::BGR_U8(), F::YCbCr420_U8(),
     F::BGR_U8(), 50.3, 42.8},
    {"YCoCg-DXT5", &Framlith::RGBtoYCoCgDXT5Table, &Framlith::YCoCgDXT5toRGBTable, F::BGR_U8(), F::YCoCg_DXT5(),
     F::BGR_U8(), 43.0, 40.7},
    {"RGB-DXT1", &Framlith::RGBtoYCoCgDXT5Table, &Framlith::YCoCgDXT5toRGBTable, F::RGBA_U8(), F::RGB_DXT1(),
     F::BGR_U8(), 41.7, 34.3},
};

// Encodes a BGR 8-bit picture through the codec and decodes it back to BGR 8-bit.
cv::Mat roundTrip(const LossyCodec& codec, const cv::Mat& bgr) {
    cv::Mat source = bgr;
    if (codec.source == F::RGBA_U8()) {
        cv::cvtColor(bgr, source, cv::COLOR_BGR2RGBA);
    }
    const FullFrame input(codec.source, source, false);
    const PackedFrame packed = convertWith(codec.encoders(), input, codec.packed);
    const FullFrame output = convertWith(codec.decoders(), packed, codec.decoded);
    // clone makes an independent deep copy of the decoded pixels.
    return output.image().clone();
}

// Slow ramps and waves in all three channels, the kind of content block codecs meet in skies
// and skin.
cv::Mat smoothPicture() {
    // Both sides are multiples of 4, so the picture fills whole DXT and chroma blocks.
    cv::Mat picture(256, 384, CV_8UC3);
    for (int y = 0; y < picture.rows; ++y) {
        for (int x = 0; x < picture.cols; ++x) {
            const double u = x / double(picture.cols);
            const double v = y / double(picture.rows);
            picture.at<cv::Vec3b>(y, x) = {cv::saturate_cast<std::uint8_t>(255 * (0.5 + 0.4 * std::sin(6 * u + 2 * v))),
                                           cv::saturate_cast<std::uint8_t>(255 * (0.2 + 0.6 * v)),
                                           cv::saturate_cast<std::uint8_t>(255 * (0.1 + 0.8 * u * (1 - v)))};
        }
    }
    return picture;
}

TEST(LossyQuality, SmoothPictures) {
    const cv::Mat picture = smoothPicture();
    for (const LossyCodec& codec : codecs) {
        // cv::PSNR takes 255 as the peak for 8-bit data.
        const double decibels = cv::PSNR(roundTrip(codec, picture), picture);
        EXPECT_GE(decibels, codec.smoothDecibels) << codec.name;
        // Writes the measured dB into the test report whether or not the floor is met.
        RecordProperty(std::string(codec.name) + " smooth dB", std::to_string(decibels));
    }
}

TEST(LossyQuality, RealPhotograph) {
    const std::string folder = sharedPhotographFolder();
    STOP_WITHOUT_SHARED_PHOTOGRAPHS(folder);
    const std::string path = folder + "/chicky_512.png";
    const cv::Mat photo = cv::imread(path, cv::IMREAD_COLOR);
    ASSERT_FALSE(photo.empty());
    // Crops to multiples of 4 as an ROI on the photo, e.g. 513 columns become 512, so every block
    // is complete.
    const cv::Mat blockAligned = photo(cv::Rect(0, 0, photo.cols / 4 * 4, photo.rows / 4 * 4));
    for (const LossyCodec& codec : codecs) {
        const double decibels = cv::PSNR(roundTrip(codec, blockAligned), blockAligned);
        EXPECT_GE(decibels, codec.photoDecibels) << codec.name;
        RecordProperty(std::string(codec.name) + " photo dB", std::to_string(decibels));
    }
}

}  // namespace
