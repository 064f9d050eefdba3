/*
 * Runs each GPU texture processor on small frames: reordering channels, encoding RGB into YCbCr
 * 4:2:2, decoding it, unpacking 12-bit packed samples and packing them. Each test uploads a CPU
 * image as a texture frame, converts it, reads the result back and compares bytes or samples with
 * values worked out by hand or, for YUYV encoding, with a CPU reference model. The last test
 * checks that every processor refuses a format pair it has no shader for and a texture of the
 * wrong class, and that those writing two-pixel blocks refuse an odd width.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/opengl/TextureColourspace.h"
#include "framlith/opengl/TextureRGBtoYCbCr42x.h"
#include "framlith/opengl/TextureToFullFrame.h"
#include "framlith/opengl/TextureToPackedFrame.h"
#include "framlith/opengl/TextureYCbCr42xToRGB.h"
#include "tests/support/ErrorOf.h"
#include "tests/opengl/support/TextureImages.h"
#include "tests/opengl/support/YuyvEncodingReference.h"
#include "tests/support/FrameProbes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using F = Tolvane::FrameFormat;
using testsupport::errorOf;
using Vec4w = cv::Vec<std::uint16_t, 4>;

class TextureProcessors : public testsupport::GlImageTest {};

// Converts the frame on the GPU and reads the result back.
cv::Mat gpuConvert(ITextureProcessor& processor, const Tolvane::IImageFrame& image) {
    // uploadCopy turns the CPU image into a texture frame; the processor's output texture is then
    // read back into a matrix.
    auto output = processor.onNewTexture(testsupport::uploadCopy(image));
    return testsupport::readBack(*output);
}

Bytes gpuBytes(ITextureProcessor& processor, const Tolvane::IImageFrame& image) {
    return testsupport::bytesOf(gpuConvert(processor, image));
}

// Holds bytes 1 to count, so each byte's position after a reorder shows where it came from.
Bytes countingBytes(int count) {
    Bytes bytes;
    for (int i = 1; i <= count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    return bytes;
}

TEST_F(TextureProcessors, ChannelOrderUnpacksThreeValuePixels) {
    const auto rgb = testsupport::imageOfBytes(F::RGB_U8(), 1, 4, countingBytes(12));
    const auto bgr = testsupport::imageOfBytes(F::BGR_U8(), 1, 4, countingBytes(12));
    Framlith::TextureColourspace toRgba(F::RGBA_U8());
    Framlith::TextureColourspace toBgra(F::BGRA_U8());
    // RGB to RGBA keeps byte order, BGR to RGBA reverses each pixel's three bytes and BGR to BGRA
    // keeps memory order; every output gains alpha 255.
    EXPECT_EQ(gpuBytes(toRgba, *rgb), (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
    EXPECT_EQ(gpuBytes(toRgba, *bgr), (Bytes{3, 2, 1, 255, 6, 5, 4, 255, 9, 8, 7, 255, 12, 11, 10, 255}));
    EXPECT_EQ(gpuBytes(toBgra, *bgr), (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255}));
}

TEST_F(TextureProcessors, ChannelOrderPacksDroppingAlpha) {
    const auto rgba = testsupport::imageOfBytes(F::RGBA_U8(), 1, 2, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    Framlith::TextureColourspace toBgr(F::BGR_U8());
    Framlith::TextureColourspace toRgb(F::RGB_U8());
    // Packing to three channels drops bytes 4 and 8, the alpha of each pixel; BGR also reverses
    // the rest.
    EXPECT_EQ(gpuBytes(toBgr, *rgba), (Bytes{3, 2, 1, 7, 6, 5}));
    EXPECT_EQ(gpuBytes(toRgb, *rgba), (Bytes{1, 2, 3, 5, 6, 7}));
}

TEST_F(TextureProcessors, EncodingWhiteGivesFullLumaAndCentredChroma) {
    const auto white8 = testsupport::imageOfBytes(F::RGBA_U8(), 1, 2, Bytes(8, 255));
    // 32768 is full scale for ARGB_U15plus1, so this frame is white too.
    const auto white15 = testsupport::imageOfShorts(F::ARGB_U15plus1(), 1, 2, std::vector<std::uint16_t>(8, 32768));
    // Out-of-range floats count as full scale, as on the CPU.
    const auto whiteFloat = testsupport::imageOfFloats(F::BGRA_F32(), 1, 2, {1.001f, 2.0f, 1.5f, 1, 1, 1, 1, 1});
    Framlith::TextureRGBtoYCbCr42x toYuyv(F::YUYV_422());
    Framlith::TextureRGBtoYCbCr42x toU10(F::YCbCr422_U10());
    for (const auto* white : {white8.get(), white15.get(), whiteFloat.get()}) {
        SCOPED_TRACE(toString(white->format()));
        // Chroma 0.5 lands on 127 or 128 as the rounded coefficients fall.
        const auto yuyv = gpuBytes(toYuyv, *white);
        ASSERT_EQ(yuyv.size(), 4u);
        EXPECT_EQ(yuyv[0], 255);
        EXPECT_EQ(yuyv[2], 255);
        EXPECT_NEAR(yuyv[1], 127.5, 0.5);
        EXPECT_NEAR(yuyv[3], 127.5, 0.5);
        // Y 1023 (255 and low bits 3), Cb and Cr 512 (511.5 rounded up).
        EXPECT_EQ(gpuBytes(toU10, *white), (Bytes{128, 255, 128, 255, 0x33}));
    }
}

TEST_F(TextureProcessors, EncodingBlueInto9qx422) {
    // BGRA order puts blue first, so 255 in the first byte of each pixel gives pure blue at full
    // alpha.
    const auto blue = testsupport::imageOfBytes(F::BGRA_U8(), 1, 2, Bytes{255, 0, 0, 255, 255, 0, 0, 255});
    Framlith::TextureRGBtoYCbCr42x toU10(F::YCbCr422_U10());
    EXPECT_EQ(gpuBytes(toU10, *blue), (Bytes{255, 29, 107, 29, 0xD1}));
}

struct NamedColour {
    const char* name;
    int red, green, blue;  // 8-bit codes
};

// The primaries, the secondaries and the neutrals; mid grey is 128 so that its luma is no rounding tie.
const NamedColour namedColours[] = {
    {"red", 255, 0, 0},       {"green", 0, 255, 0}, {"blue", 0, 0, 255},
    {"yellow", 255, 255, 0},  {"cyan", 0, 255, 255}, {"magenta", 255, 0, 255},
    {"white", 255, 255, 255}, {"black", 0, 0, 0},    {"mid grey", 128, 128, 128},
};

// Letters other than R, G and B, meaning the alpha channel, get 255.
int codeOf(const NamedColour& colour, char channel) {
    return channel == 'R' ? colour.red : channel == 'G' ? colour.green : channel == 'B' ? colour.blue : 255;
}

// A frame of one row in which each named colour fills one two-pixel block, at full-scale alpha.
std::unique_ptr<Tolvane::IImageFrame> namedColourPairs(const F& format) {
    // Two pixels per colour give each two-pixel block a single colour, so each YUYV block comes
    // from one colour only.
    const int blocks = static_cast<int>(std::size(namedColours));
    auto frame = testsupport::imageFrameOf(format, 1, 2 * blocks);
    const double scale = Tolvane::fullScaleValue(format.channelType);
    // reshape(1) views the four-channel image as single samples, so sample c of pixel x sits at 4x
    // + c; every source format used here has four channels.
    cv::Mat samples = frame->image().reshape(1);
    for (int x = 0; x < 2 * blocks; ++x)
        for (int c = 0; c < 4; ++c) {
            // channelFormat gives the letter at each position, so an ARGB format puts alpha first
            // and a BGRA one puts blue first.
            const int code = codeOf(namedColours[x / 2], format.channelFormat[static_cast<std::size_t>(c)]);
            // Each 8-bit code becomes code / 255 of the format's full scale: float samples keep
            // the fraction, 16-bit samples round to nearest, and 8-bit ones store the code itself.
            const double value = code / 255.0 * scale;
            const int at = 4 * x + c;
            if (samples.depth() == CV_32F)
                samples.at<float>(0, at) = static_cast<float>(value);
            else if (samples.depth() == CV_16U)
                samples.at<std::uint16_t>(0, at) = static_cast<std::uint16_t>(std::lround(value));
            else
                samples.at<std::uint8_t>(0, at) = static_cast<std::uint8_t>(code);
        }
    return frame;
}

// Each code is the nearest code of the encoder's arithmetic, on every input path. Every sample here
// but the neutrals' chroma lies at least 0.09 codes from a rounding tie, so only one code passes and
// a slip that moves a sample by a tenth of a code shows; the neutrals' chroma lies exactly between
// 127 and 128 (each chroma formula's coefficients sum to zero), where both are nearest. 1e-4 codes
// is the float arithmetic's share.
TEST_F(TextureProcessors, EncodingYuyvStoresTheNearestCodesOfItsArithmetic) {
    const char* const samples[] = {"Y0", "Cb", "Y1", "Cr"};
    Framlith::TextureRGBtoYCbCr42x toYuyv(F::YUYV_422());
    for (const auto& source : {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()}) {
        SCOPED_TRACE(toString(source));
        const auto frame = namedColourPairs(source);
        // The reference gives each of a block's four samples as a double, so the GPU's code must
        // lie within half a code of it.
        const cv::Mat expected = testsupport::yuyvEncodingReference(*frame, F::YUYV_422());
        const cv::Mat codes = gpuConvert(toYuyv, *frame);
        ASSERT_EQ(codes.type(), CV_8UC4);
        ASSERT_EQ(codes.size(), expected.size());
        // The block index is also the colour index, because namedColourPairs gives each colour
        // exactly one block.
        for (int block = 0; block < codes.cols; ++block)
            for (int s = 0; s < 4; ++s) {
                const double model = expected.at<cv::Vec4d>(0, block)[s];
                EXPECT_LE(std::fabs(codes.at<cv::Vec4b>(0, block)[s] - model), 0.5 + 1e-4)
                    << namedColours[block].name << " " << samples[s] << ": GPU "
                    << int{codes.at<cv::Vec4b>(0, block)[s]} << ", model " << model;
            }
    }
}

TEST_F(TextureProcessors, DecodingYuyvNeutralChromaGivesGrey) {
    // Chroma 127 is taken as neutral, so each pixel's luma comes back in all three colour
    // channels: 100 and 200.
    const auto grey = testsupport::imageOfBytes(F::YUYV_422(), 1, 2, Bytes{100, 127, 200, 127});
    Framlith::TextureYCbCr42xToRGB toRgba(F::RGBA_U8());
    EXPECT_EQ(gpuBytes(toRgba, *grey), (Bytes{100, 100, 100, 255, 200, 200, 200, 255}));
}

TEST_F(TextureProcessors, Decoding9qx422ByDepth) {
    const Bytes block{0x80, 0xFF, 0x80, 0x00, 0xFF};
    Bytes otherLowBits = block;
    // Only the fifth byte differs, and it is the byte that holds the low bits of the block's
    // samples.
    otherLowBits[4] = 0x00;
    Framlith::TextureYCbCr42xToRGB toBgra(F::BGRA_U8());
    // 8-bit outputs read the top eight bits only.
    EXPECT_EQ(gpuBytes(toBgra, *testsupport::imageOfBytes(F::YCbCr422_U10(), 1, 2, block)),
              gpuBytes(toBgra, *testsupport::imageOfBytes(F::YCbCr422_U10(), 1, 2, otherLowBits)));

    Framlith::TextureYCbCr42xToRGB toU16(F::BGRA_U16());
    const cv::Mat wide = gpuConvert(toU16, *testsupport::imageOfBytes(F::YCbCr422_U10(), 1, 2, block));
    const double expected[2][4] = {{65535, 65298, 65535, 65535}, {589, 0, 507, 65535}};
    for (int pixel = 0; pixel < 2; ++pixel)
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR(wide.at<Vec4w>(0, pixel)[channel], expected[pixel][channel], 1)
                << pixel << " " << channel;

    Framlith::TextureYCbCr42xToRGB toArgb15(F::ARGB_U15plus1());
    const cv::Mat argb = gpuConvert(toArgb15, *testsupport::imageOfBytes(F::YCbCr422_U10(), 1, 2, block));
    // In ARGB order the first two channels of the first pixel are alpha and red, and both come out
    // at full scale, 32768.
    EXPECT_EQ(argb.at<Vec4w>(0, 0)[0], 32768);
    EXPECT_EQ(argb.at<Vec4w>(0, 0)[1], 32768);
}

// Pixel 0 holds the samples 0xABC, 0x123, 0x456; pixel 1 0x789, 0xDEF, 0x012.
const Bytes dpxPair{0xBC, 0x3A, 0x12, 0x56, 0x94, 0x78, 0xEF, 0x2D, 0x01};
const Bytes smptePair{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12};

TEST_F(TextureProcessors, UnpackingReadsEachBitOrder) {
    Framlith::TextureToFullFrame toRgba(F::RGBA_U8());
    // byteOf maps a 12-bit sample to the nearest 8-bit code: 4095 gives 255, and 2048 gives
    // 127.56, plus 0.5, truncated to 128.
    const auto byteOf = [](int sample) { return static_cast<std::uint8_t>(sample * 255.0 / 4095.0 + 0.5); };
    EXPECT_EQ(gpuBytes(toRgba, *testsupport::imageOfBytes(F::RGB_DPX_PACKED(), 1, 2, dpxPair)),
              (Bytes{byteOf(0xABC), byteOf(0x123), byteOf(0x456), 255, byteOf(0x789), byteOf(0xDEF), byteOf(0x012),
                     255}));
    // The BGR variant reads the same bytes, so only the first and third samples trade places.
    EXPECT_EQ(gpuBytes(toRgba, *testsupport::imageOfBytes(F::BGR_DPX_PACKED(), 1, 2, dpxPair)),
              (Bytes{byteOf(0x456), byteOf(0x123), byteOf(0xABC), 255, byteOf(0x012), byteOf(0xDEF), byteOf(0x789),
                     255}));

    Framlith::TextureToFullFrame toFloat(F::BGRA_F32());
    const cv::Mat floats = gpuConvert(toFloat, *testsupport::imageOfBytes(F::RGB_SMPTE_2110(), 1, 2, smptePair));
    const int samples[2][3] = {{0x123, 0x456, 0x789}, {0xABC, 0xDEF, 0x012}};
    for (int pixel = 0; pixel < 2; ++pixel) {
        const auto bgra = floats.at<cv::Vec4f>(0, pixel);
        // BGRA_F32 stores blue first, so index 2 holds the first sample, red, as its code over
        // 4095.
        EXPECT_NEAR(bgra[2], samples[pixel][0] / 4095.0, 1e-6);
        EXPECT_NEAR(bgra[1], samples[pixel][1] / 4095.0, 1e-6);
        EXPECT_NEAR(bgra[0], samples[pixel][2] / 4095.0, 1e-6);
        EXPECT_EQ(bgra[3], 1.0f);
    }
}

TEST_F(TextureProcessors, UnpackingToU15plus1StoresFullScaleAs32768) {
    Framlith::TextureToFullFrame toArgb15(F::ARGB_U15plus1());
    const Bytes white(9, 0xFF);
    // Nine 0xFF bytes hold two pixels of all-ones 12-bit samples, so every channel of the second
    // pixel, alpha included, is full scale.
    const cv::Mat argb = gpuConvert(toArgb15, *testsupport::imageOfBytes(F::RGB_DPX_PACKED(), 1, 2, white));
    EXPECT_EQ(argb.at<Vec4w>(0, 1), (Vec4w(32768, 32768, 32768, 32768)));
}

TEST_F(TextureProcessors, PackingWritesEachBitOrder) {
    // (B, G, R, A) floats of the samples above, each exactly code / 4095 before rounding to float.
    const auto code = [](int sample) { return static_cast<float>(sample / 4095.0); };
    // Pixel 0 is R 0x123, G 0x456, B 0x789 and pixel 1 is R 0xABC, G 0xDEF, B 0x012: the samples
    // of smptePair, which the RGB_SMPTE_2110 case writes back byte for byte.
    const auto pair = testsupport::imageOfFloats(
        F::BGRA_F32(), 1, 2, {code(0x789), code(0x456), code(0x123), 1, code(0x012), code(0xDEF), code(0xABC), 1});
    const struct {
        F destination;
        Bytes bytes;
    } cases[] = {
        {F::RGB_DPX_PACKED(), {0x23, 0x61, 0x45, 0x89, 0xC7, 0xAB, 0xEF, 0x2D, 0x01}},
        {F::BGR_DPX_PACKED(), {0x89, 0x67, 0x45, 0x23, 0x21, 0x01, 0xEF, 0xCD, 0xAB}},
        {F::RGB_SMPTE_2110(), {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12}},
        {F::BGR_SMPTE_2110(), {0x78, 0x94, 0x56, 0x12, 0x30, 0x12, 0xDE, 0xFA, 0xBC}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.destination));
        Framlith::TextureToPackedFrame packer(c.destination);
        EXPECT_EQ(gpuBytes(packer, *pair), c.bytes);
    }
}

TEST_F(TextureProcessors, PackingClampsAndRoundsLikeTheCpu) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 0.5 rounds to 2048; 2.0 and 1.001 clamp to 4095 instead of wrapping; NaN and negatives give 0.
    const auto pair = testsupport::imageOfFloats(F::BGRA_F32(), 1, 2, {0.25f, 0.5f, 1.0f, 0.0f, nan, -1.0f, 2.0f, 7.0f});
    Framlith::TextureToPackedFrame toSmpte(F::RGB_SMPTE_2110());
    EXPECT_EQ(gpuBytes(toSmpte, *pair), (Bytes{0xFF, 0xF8, 0x00, 0x40, 0x0F, 0xFF, 0x00, 0x00, 0x00}));
    const auto nearOne = testsupport::imageOfFloats(F::BGRA_F32(), 1, 2, {1.001f, 1.001f, 1.001f, 1, 0, 0, 0, 1});
    Framlith::TextureToPackedFrame toDpx(F::RGB_DPX_PACKED());
    EXPECT_EQ(gpuBytes(toDpx, *nearOne), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0}));

    // U15plus1: 32768 and anything above are full scale; 16384 is an exact half and rounds up.
    const auto argb = testsupport::imageOfShorts(F::ARGB_U15plus1(), 1, 2,
                                                 {0, 32768, 40000, 16384, 0, 65535, 0, 1});
    // Samples 4095, 4095, 2048 and 4095, 0, 0.
    EXPECT_EQ(gpuBytes(toDpx, *argb), (Bytes{0xFF, 0xFF, 0xFF, 0x00, 0xF8, 0xFF, 0x00, 0x00, 0x00}));
}

// A GPU processor of one output format, and its shader look-up for an input.
struct ProcessorUnderTest {
    std::shared_ptr<ITextureProcessor> processor;
    // Runs the processor's shader look-up for an input against the fixed output, so a pair can be
    // tried without building a texture.
    std::function<void(const F& input)> findShader;
};

template <typename Processor>
ProcessorUnderTest processorFor(const F& output) {
    auto processor = std::make_shared<Processor>(output);
    // The lambda holds its own shared_ptr, so the look-up stays valid for as long as the lambda
    // lives.
    return {processor, [processor, output](const F& input) { processor->findShader(input, output); }};
}

// Each processor refuses a pair it has no shader for and a texture frame of the other class; the
// writers of two-pixel blocks also refuse an odd width.
TEST_F(TextureProcessors, ProcessorsRefuseOtherPairsOtherClassesAndOddWidths) {
    const std::string oddWidth =
        "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 3";
    const struct {
        const char* name;
        ProcessorUnderTest tested;
        F otherPair;
        std::string otherPairMessage;
        F otherClass;
        std::string otherClassMessage;
        // Only processors that write two-pixel blocks get a format for the odd-width check; the
        // others have std::nullopt.
        std::optional<F> oddWidth;
    } cases[] = {
        {"encoding", processorFor<Framlith::TextureRGBtoYCbCr42x>(F::YUYV_422()), F::RGB_U8(),
         "YCbCr 4:2:2 conversion is not supported from RGB_U8_RGB to YCbCr_ITU_T871_U8_YUYV-422", F::YUYV_422(),
         "Can only convert FullTexture images", F::RGBA_U8()},
        {"decoding", processorFor<Framlith::TextureYCbCr42xToRGB>(F::BGRA_U8()), F::YCbCr420_U8(),
         "RGB conversion is not supported from YCbCr_ITU_T871_U8_9QX-420 to RGBA_U8_BGRA", F::BGRA_U8(),
         "Can only convert PackedTexture images", std::nullopt},
        {"unpacking", processorFor<Framlith::TextureToFullFrame>(F::BGRA_U16()), F::RGB_DPX_PACKED(),
         "RGB conversion is not supported from RGB_U12_RGB-DPX-PACKED to RGBA_U16_BGRA", F::BGRA_F32(),
         "Can only convert PackedTexture images", std::nullopt},
        {"packing", processorFor<Framlith::TextureToPackedFrame>(F::RGB_DPX_PACKED()), F::RGB_U8(),
         "Packing is not supported from RGB_U8_RGB to RGB_U12_RGB-DPX-PACKED", F::YUYV_422(),
         "Can only convert FullTexture images", F::BGRA_U8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The look-up throws for a pair with no shader, and the message names both formats.
        EXPECT_EQ(errorOf([&] { c.tested.findShader(c.otherPair); }), c.otherPairMessage);
        const auto convert = [&](const F& format, int cols) {
            gpuConvert(*c.tested.processor, *testsupport::makeTestImage(format, 1, cols, 3));
        };
        // Width 2 satisfies the block rule, so only the texture class can be refused.
        EXPECT_EQ(errorOf([&] { convert(c.otherClass, 2); }), c.otherClassMessage);
        if (c.oddWidth) {
            // Width 3 with an accepted format leaves only the column-block rule to fail.
            EXPECT_EQ(errorOf([&] { convert(*c.oddWidth, 3); }), oddWidth);
        }
    }
}

}  // namespace
