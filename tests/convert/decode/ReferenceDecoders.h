/*
 * Gives a straightforward reference decoder for every packed-to-full conversion, looked up through
 * referenceTable() by the pair (output format, packed input format). Most entries are decodeBlocks
 * instantiations. decodeBlocks allocates an output of the input's pixel size, optionally fills it
 * with full scale, and then hands each block of the input's block matrix to a per-block function.
 * That function reads the block, decodes it with double arithmetic and storeNormalisedReference,
 * and writes the pixels the block covers. YCoCg DXT5 is the exception: it decodes blocks into an
 * intermediate CoCgAY_U8 frame and then converts that frame pixel by pixel.
 */
#pragma once

#include <cstdint>
#include <type_traits>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/Dxt1Block.h"
#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/blocks/PackedOrder.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/convert/decode/DxtPalettes.h"
#include "framlith/convert/decode/StoreNormalised.h"
#include "framlith/flow/ConverterTable.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/YCbCrCoefficients.h"

// The straightforward decoders, one block at a time through cv::Mat::forEach over an output filled
// with full scale, with the stores' reference arithmetic: the fast kernels must give their bytes.
namespace referencedecode {

using namespace Framlith;
using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using Tolvane::PackedFrame;

using BlockDecoder = void (*)(const std::uint8_t* block, int blockRow, int blockColumn, cv::Mat& output);

// Element must have the byte size of one block, so that forEach steps one block per element and
// position[0], position[1] are the block's row and column. With fill false, the decoder must write
// every channel itself.
template <typename Element, BlockDecoder decode, bool fill = true>
FullFrame decodeBlocks(const PackedFrame& input, const FrameFormat& outputFormat) {
    // The output takes the input frame's rows and columns, not the block matrix's, so each decoder
    // maps its block position to pixel coordinates.
    FullFrame output(outputFormat, input.rows(), input.cols());
    cv::Mat& pixels = output.image();
    // Channels the decoder never writes, such as the alpha of BgraU8 behind YUYV or DPX input,
    // keep this full-scale value. Without the fill they would hold whatever the allocation
    // contained.
    if (!pixels.empty() && fill) {
        pixels = cv::Scalar::all(Tolvane::fullScaleValue(outputFormat.channelType));
    }
    // Both steps are skipped on empty matrices, so a zero-size input yields an empty output
    // without calling any block decoder.
    if (!input.image().empty()) {
        // forEach may run this lambda on several threads at once. Each call writes only the pixels
        // of its own block, so no two calls touch the same output pixel.
        input.image().forEach<Element>([&pixels](const Element& element, const int* position) {
            decode(reinterpret_cast<const std::uint8_t*>(&element), position[0], position[1], pixels);
        });
    }
    return output;
}

// Y'CbCr: B = Cb x 1.772 + Y, G = (Y - Cb x 0.34414) - Cr x 0.71414, R = Cr x 1.402 + Y, with Cb and
// Cr less half the full scale.
struct ChromaTerms {
    // Each term already includes its coefficient, so writeRgbFromYCbCr only adds or subtracts
    // luma.
    double blue;
    double greenFromCb;
    double greenFromCr;
    double red;
};

// Codes become normalised values by dividing by the scale, and then the chroma centre is
// subtracted. A code equal to chromaCentre x scale therefore gives zero terms and a grey pixel at
// the luma level.
inline ChromaTerms chromaTerms(std::uint32_t cb, std::uint32_t cr, double scale) {
    const double b = cb / scale - ycbcr::chromaCentre;
    const double r = cr / scale - ycbcr::chromaCentre;
    return {b * ycbcr::blueFromCb, b * ycbcr::greenFromCb, r * ycbcr::greenFromCr, r * ycbcr::redFromCr};
}

template <typename Layout>
void writeRgbFromYCbCr(typename Layout::Sample* pixel, double luma, const ChromaTerms& chroma) {
    // The additions keep a fixed order and grouping. Reordering them can change the last bit of
    // the double, which moves a value that lies on a rounding boundary to a different code than
    // the fast kernels produce.
    pixel[Layout::blue] = storeNormalisedReference<Layout>(chroma.blue + luma);
    pixel[Layout::green] = storeNormalisedReference<Layout>((luma - chroma.greenFromCb) - chroma.greenFromCr);
    pixel[Layout::red] = storeNormalisedReference<Layout>(chroma.red + luma);
}

// One block is two horizontally adjacent pixels sharing one Cb/Cr pair, so block column c writes
// pixel columns 2c and 2c + 1 of row r.
template <typename Layout>
void decodeYuyv422Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    const Yuyv422Block block = Yuyv422Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, ycbcr::fullScale8);
    typename Layout::Sample* left = pixelAt<Layout>(output, r, 2 * c);
    writeRgbFromYCbCr<Layout>(left, block.y0 / ycbcr::fullScale8, chroma);
    writeRgbFromYCbCr<Layout>(left + Layout::channels, block.y1 / ycbcr::fullScale8, chroma);
}

// 8-bit outputs read only the top 8 bits of each 10-bit sample and divide by the 8-bit scale.
// Every other output reads the full 10 bits and divides by the 10-bit scale.
template <typename Layout>
void decodeYCbCr422U10Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    constexpr bool eightBitRule = std::is_same_v<typename Layout::Sample, std::uint8_t>;
    constexpr double scale = eightBitRule ? ycbcr::fullScale8 : ycbcr::fullScale10;
    const YCbCr422U10Block block = eightBitRule ? YCbCr422U10Block::readTopBits(bytes) : YCbCr422U10Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, scale);
    typename Layout::Sample* left = pixelAt<Layout>(output, r, 2 * c);
    writeRgbFromYCbCr<Layout>(left, block.y0 / scale, chroma);
    writeRgbFromYCbCr<Layout>(left + Layout::channels, block.y1 / scale, chroma);
}

// One block covers 2 x 2 pixels, rows 2r and 2r + 1 and columns 2c and 2c + 1. y[0] and y[1] form
// the top pair, y[2] and y[3] the bottom pair, and all four share one chroma pair.
template <typename Layout>
void decodeYCbCr420U8Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    const YCbCr420U8Block block = YCbCr420U8Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, ycbcr::fullScale8);
    for (int i = 0; i < 2; ++i) {
        typename Layout::Sample* left = pixelAt<Layout>(output, 2 * r + i, 2 * c);
        writeRgbFromYCbCr<Layout>(left, block.y[2 * i] / ycbcr::fullScale8, chroma);
        writeRgbFromYCbCr<Layout>(left + Layout::channels, block.y[2 * i + 1] / ycbcr::fullScale8, chroma);
    }
}

// Luma is normalised by the 12-bit scale, while chroma and alpha are normalised by the 10-bit
// scale. Alpha is written here, which is why its table entry passes fill as false.
template <typename Layout>
void decodeYCbCrA4224U12Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    const YCbCrA4224U12Block block = YCbCrA4224U12Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, ycbcr::fullScale10);
    typename Layout::Sample* left = pixelAt<Layout>(output, r, 2 * c);
    typename Layout::Sample* right = left + Layout::channels;
    writeRgbFromYCbCr<Layout>(left, block.y0 / ycbcr::fullScale12, chroma);
    writeRgbFromYCbCr<Layout>(right, block.y1 / ycbcr::fullScale12, chroma);
    left[Layout::alpha] = storeNormalisedReference<Layout>(block.a0 / ycbcr::fullScale10);
    right[Layout::alpha] = storeNormalisedReference<Layout>(block.a1 / ycbcr::fullScale10);
}

// Unpacking: 8-bit outputs take the sample's top 8 bits, outputs of the sample's own depth the
// sample itself; the others scale, clamp and round.
template <typename Layout, int Bits>
typename Layout::Sample unpackSample(std::uint32_t sample) {
    using Sample = typename Layout::Sample;
    // The largest code for Bits bits: 1023 for 10 bits and 4095 for 12 bits.
    constexpr double maximum = (1u << Bits) - 1;
    if constexpr (std::is_same_v<Sample, std::uint8_t>) {
        // This is a shift, not rounding. A 10-bit 1023 gives 255 and a 10-bit 511 gives 127, and a
        // 12-bit 4095 gives 255.
        return static_cast<Sample>(sample >> (Bits - 8));
    } else if constexpr (std::is_integral_v<Sample> && Layout::fullScale == maximum) {
        return static_cast<Sample>(sample);
    } else {
        // Every other case is normalised and then stored. For example, a 10-bit code 512 into a
        // 16-bit layout is stored as storeNormalisedReference(512 / 1023.0).
        return storeNormalisedReference<Layout>(sample / maximum);
    }
}

template <PackedOrder order, typename Layout, int Bits>
void writeUnpackedPixel(typename Layout::Sample* pixel, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2) {
    // c0Channel and c2Channel choose the output channels for the first and third samples according
    // to order. The middle sample always goes to green.
    pixel[c0Channel<order, Layout>] = unpackSample<Layout, Bits>(c0);
    pixel[Layout::green] = unpackSample<Layout, Bits>(c1);
    pixel[c2Channel<order, Layout>] = unpackSample<Layout, Bits>(c2);
}

template <PackedOrder order, typename Layout>
void unpackDpxFilledBlock(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    // One 32-bit word per pixel (the table entry uses std::int32_t elements), so block column c is
    // pixel column c. Alpha channels, where the layout has one, come from the fill.
    const DpxFilledBlock block = DpxFilledBlock::read(bytes);
    writeUnpackedPixel<order, Layout, 10>(pixelAt<Layout>(output, r, c), block.c0, block.c1, block.c2);
}

template <PackedOrder order, typename Layout>
void writeTwelveBitPair(const std::uint32_t (&s)[6], int r, int c, cv::Mat& output) {
    // Six 12-bit samples fill 9 bytes (72 bits) and give two pixels, columns 2c and 2c + 1. DPX
    // packed and SMPTE 2110 share this writer and differ only in how their read() takes the
    // samples out of the bytes.
    typename Layout::Sample* pixel0 = pixelAt<Layout>(output, r, 2 * c);
    writeUnpackedPixel<order, Layout, 12>(pixel0, s[0], s[1], s[2]);
    writeUnpackedPixel<order, Layout, 12>(pixel0 + Layout::channels, s[3], s[4], s[5]);
}

template <PackedOrder order, typename Layout>
void unpackDpxPackedBlock(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    writeTwelveBitPair<order, Layout>(DpxPackedBlock::read(bytes).s, r, c, output);
}

template <PackedOrder order, typename Layout>
void unpackSmpte2110Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    writeTwelveBitPair<order, Layout>(Smpte2110Block::read(bytes).s, r, c, output);
}

// DXT: palettes per block; YCoCg through an intermediate CoCgAY frame.
template <typename Layout>
void decompressDxt1Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    // An 8-byte block covers 4 x 4 pixels, rows 4r to 4r + 3 and columns 4c to 4c + 3. index(4i +
    // j) picks the palette entry of the pixel in row-major order. Only 8-bit layouts are written
    // here, and alpha comes from the fill.
    const Dxt1Block block = Dxt1Block::read(bytes);
    const ColourPalette palette = dxt1Palette(block);
    for (int i = 0; i < 4; ++i) {
        std::uint8_t* pixel = pixelAt<Layout>(output, 4 * r + i, 4 * c);
        for (int j = 0; j < 4; ++j, pixel += Layout::channels) {
            const Rgb888& entry = palette[block.index(4 * i + j)];
            pixel[Layout::red] = static_cast<std::uint8_t>(entry.red);
            pixel[Layout::green] = static_cast<std::uint8_t>(entry.green);
            pixel[Layout::blue] = static_cast<std::uint8_t>(entry.blue);
        }
    }
}

inline void decompressDxt5Block(const std::uint8_t* bytes, int r, int c, cv::Mat& coCgAY) {
    // The colour palette's red, green and blue carry Co, Cg and the scale code, and the alpha
    // palette carries luma. They are stored as channels 0 to 3 in that order, which is the order
    // coCgAYToRgb reads them back in.
    const Dxt5Block block = Dxt5Block::read(bytes);
    const AlphaPalette luma = dxt5AlphaPalette(block.alpha0, block.alpha1);
    const ColourPalette chroma = dxt5ColourPalette(block.colour);
    for (int i = 0; i < 4; ++i) {
        // The intermediate has four channels per pixel, so 4 * c is the first pixel column of the
        // block.
        cv::Vec4b* pixel = coCgAY.ptr<cv::Vec4b>(4 * r + i) + 4 * c;
        for (int j = 0; j < 4; ++j, ++pixel) {
            const int p = 4 * i + j;
            const Rgb888& entry = chroma[block.colour.index(p)];
            *pixel = cv::Vec4b(static_cast<uchar>(entry.red), static_cast<uchar>(entry.green),
                               static_cast<uchar>(entry.blue), static_cast<uchar>(luma[block.alphaIndex(p)]));
        }
    }
}

// Co and Cg are stored as 128 + scale x value; the division truncates toward zero.
template <typename Layout>
void coCgAYToRgb(std::uint8_t* pixel, const cv::Vec4b& coCgAY) {
    // The scale code's top five bits plus one give a divisor from 1 to 32. For example, 0 gives 1,
    // 31 gives 4 and 255 gives 32.
    const int scale = (coCgAY[2] >> 3) + 1;
    // C++ integer division truncates toward zero, so with a scale of 3, a stored 100 gives (100 -
    // 128) / 3 = -9, not -10.
    const int co = (coCgAY[0] - 128) / scale;
    const int cg = (coCgAY[1] - 128) / scale;
    const int y = coCgAY[3];
    // saturate_cast clamps the sum into 0 to 255. For example, y = 250, co = 10 and cg = 0 give
    // 260, which is stored as 255.
    pixel[Layout::red] = cv::saturate_cast<std::uint8_t>(y + co - cg);
    pixel[Layout::green] = cv::saturate_cast<std::uint8_t>(y + cg);
    pixel[Layout::blue] = cv::saturate_cast<std::uint8_t>(y - co - cg);
}

template <typename Layout>
FullFrame convertYCoCgDxt5(const PackedFrame& input, const FrameFormat& outputFormat) {
    // No fill is needed for the intermediate, because decompressDxt5Block writes all four channels
    // of every pixel.
    const FullFrame coCgAY =
        decodeBlocks<cv::Vec<uchar, 16>, decompressDxt5Block, false>(input, FrameFormat::CoCgAY_U8());
    const cv::Mat& intermediate = coCgAY.image();
    // The output has the same rows and columns as the intermediate, so one position indexes both
    // frames.
    FullFrame output(outputFormat, input.rows(), input.cols());
    if (!output.image().empty()) {
        // 255 is the value left in the alpha channel of BgraU8; coCgAYToRgb writes only red, green
        // and blue.
        output.image() = cv::Scalar::all(255);
        using Pixel = cv::Vec<uchar, Layout::channels>;
        output.image().forEach<Pixel>([&intermediate](Pixel& pixel, const int* position) {
            coCgAYToRgb<Layout>(pixel.val, intermediate.ptr<cv::Vec4b>(position[0])[position[1]]);
        });
    }
    return output;
}

// Each alias fixes the block element size in bytes: 4 for YUYV, 5 for 10-bit 4:2:2, 6 for 4:2:0, 9
// for a twelve-bit pair and 8 for DXT1. The DXT5 element (16 bytes) and the YCbCrA 4:2:2:4 element
// (two ints, 8 bytes) appear at their uses.
template <typename Layout>
constexpr auto decodeYuyv422 = &decodeBlocks<cv::Vec<uchar, 4>, decodeYuyv422Block<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr422U10 = &decodeBlocks<cv::Vec<uchar, 5>, decodeYCbCr422U10Block<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr420U8 = &decodeBlocks<cv::Vec<uchar, 6>, decodeYCbCr420U8Block<Layout>>;

using TwelveBitPair = cv::Vec<uchar, 9>;
template <PackedOrder order, typename Layout>
constexpr auto unpackDpxFilled = &decodeBlocks<std::int32_t, unpackDpxFilledBlock<order, Layout>>;
template <PackedOrder order, typename Layout>
constexpr auto unpackDpxPacked = &decodeBlocks<TwelveBitPair, unpackDpxPackedBlock<order, Layout>>;
template <PackedOrder order, typename Layout>
constexpr auto unpackSmpte2110 = &decodeBlocks<TwelveBitPair, unpackSmpte2110Block<order, Layout>>;
template <typename Layout>
constexpr auto decodeDxt1 = &decodeBlocks<cv::Vec<uchar, 8>, decompressDxt1Block<Layout>>;

// Every row of the three decoder tables, keyed like them.
inline const PackedToFullTable& referenceTable() {
    using F = FrameFormat;
    // Shorthands for the packed sample order that the DPX and SMPTE 2110 entries pass as their
    // first template argument.
    constexpr PackedOrder Rgb = PackedOrder::Rgb;
    constexpr PackedOrder Bgr = PackedOrder::Bgr;
    // A function-local static, built on the first call and shared by later calls. Each key puts
    // the output format first and the packed input format second.
    static const PackedToFullTable table{
        {{F::RGB_U8(), F::YUYV_422()}, decodeYuyv422<RgbU8>},
        {{F::BGR_U8(), F::YUYV_422()}, decodeYuyv422<BgrU8>},
        {{F::BGRA_U8(), F::YUYV_422()}, decodeYuyv422<BgraU8>},
        {{F::BGRA_U16(), F::YUYV_422()}, decodeYuyv422<BgraU16>},
        {{F::ARGB_U8(), F::YUYV_422()}, decodeYuyv422<ArgbU8>},
        {{F::ARGB_U15plus1(), F::YUYV_422()}, decodeYuyv422<ArgbU15plus1>},
        {{F::BGRA_F32(), F::YUYV_422()}, decodeYuyv422<BgraF32>},
        {{F::RGB_U8(), F::YCbCr422_U10()}, decodeYCbCr422U10<RgbU8>},
        {{F::BGR_U8(), F::YCbCr422_U10()}, decodeYCbCr422U10<BgrU8>},
        {{F::RGB_U16(), F::YCbCr422_U10()}, decodeYCbCr422U10<RgbU16>},
        {{F::RGB_U15plus1(), F::YCbCr422_U10()}, decodeYCbCr422U10<RgbU15plus1>},
        {{F::ARGB_U8(), F::YCbCr422_U10()}, decodeYCbCr422U10<ArgbU8>},
        {{F::ARGB_U15plus1(), F::YCbCr422_U10()}, decodeYCbCr422U10<ArgbU15plus1>},
        {{F::BGRA_U16(), F::YCbCr422_U10()}, decodeYCbCr422U10<BgraU16>},
        {{F::BGRA_U8(), F::YCbCr422_U10()}, decodeYCbCr422U10<BgraU8>},
        {{F::BGRA_F32(), F::YCbCr422_U10()}, decodeYCbCr422U10<BgraF32>},
        {{F::BGRA_F32(), F::YCbCrA4224_U12()},
         &decodeBlocks<cv::Vec2i, decodeYCbCrA4224U12Block<BgraF32>, false>},
        {{F::RGB_U8(), F::YCbCr420_U8()}, decodeYCbCr420U8<RgbU8>},
        {{F::BGR_U8(), F::YCbCr420_U8()}, decodeYCbCr420U8<BgrU8>},
        {{F::BGRA_U8(), F::YCbCr420_U8()}, decodeYCbCr420U8<BgraU8>},
        {{F::BGRA_U16(), F::YCbCr420_U8()}, decodeYCbCr420U8<BgraU16>},
        {{F::BGRA_F32(), F::YCbCr420_U8()}, decodeYCbCr420U8<BgraF32>},

        {{F::RGB_U8(), F::YCoCg_DXT5()}, &convertYCoCgDxt5<RgbU8>},
        {{F::BGR_U8(), F::YCoCg_DXT5()}, &convertYCoCgDxt5<BgrU8>},
        {{F::BGRA_U8(), F::YCoCg_DXT5()}, &convertYCoCgDxt5<BgraU8>},
        {{F::RGB_U8(), F::RGB_DXT1()}, decodeDxt1<RgbU8>},
        {{F::BGR_U8(), F::RGB_DXT1()}, decodeDxt1<BgrU8>},
        {{F::BGRA_U8(), F::RGB_DXT1()}, decodeDxt1<BgraU8>},

        {{F::RGB_U8(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, RgbU8>},
        {{F::BGR_U8(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, BgrU8>},
        {{F::RGB_U10(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, RgbU10>},
        {{F::BGR_U10(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, BgrU10>},
        {{F::RGB_U16(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, RgbU16>},
        {{F::RGBA_U8(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, RgbaU8>},
        {{F::BGRA_U8(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, BgraU8>},
        {{F::BGRA_U16(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, BgraU16>},
        {{F::BGRA_F32(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, BgraF32>},
        {{F::ARGB_U8(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, ArgbU8>},
        {{F::ARGB_U15plus1(), F::RGB_DPX_FILLED()}, unpackDpxFilled<Rgb, ArgbU15plus1>},
        {{F::RGB_U8(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, RgbU8>},
        {{F::BGR_U8(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, BgrU8>},
        {{F::RGB_U10(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, RgbU10>},
        {{F::BGR_U10(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, BgrU10>},
        {{F::RGB_U16(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, RgbU16>},
        {{F::RGBA_U8(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, RgbaU8>},
        {{F::BGRA_U8(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, BgraU8>},
        {{F::BGRA_U16(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, BgraU16>},
        {{F::BGRA_F32(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, BgraF32>},
        {{F::ARGB_U8(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, ArgbU8>},
        {{F::ARGB_U15plus1(), F::BGR_DPX_FILLED()}, unpackDpxFilled<Bgr, ArgbU15plus1>},

        {{F::RGB_U8(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, RgbU8>},
        {{F::BGR_U8(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, BgrU8>},
        {{F::RGB_U12(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, RgbU12>},
        {{F::BGR_U12(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, BgrU12>},
        {{F::RGBA_U8(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, RgbaU8>},
        {{F::BGRA_U8(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, BgraU8>},
        {{F::BGRA_U16(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, BgraU16>},
        {{F::BGRA_F32(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, BgraF32>},
        {{F::ARGB_U8(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, ArgbU8>},
        {{F::ARGB_U15plus1(), F::RGB_DPX_PACKED()}, unpackDpxPacked<Rgb, ArgbU15plus1>},
        {{F::RGB_U8(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, RgbU8>},
        {{F::BGR_U8(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, BgrU8>},
        {{F::RGB_U12(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, RgbU12>},
        {{F::BGR_U12(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, BgrU12>},
        {{F::RGBA_U8(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, RgbaU8>},
        {{F::BGRA_U8(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, BgraU8>},
        {{F::BGRA_U16(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, BgraU16>},
        {{F::BGRA_F32(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, BgraF32>},
        {{F::ARGB_U8(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, ArgbU8>},
        {{F::ARGB_U15plus1(), F::BGR_DPX_PACKED()}, unpackDpxPacked<Bgr, ArgbU15plus1>},

        {{F::RGB_U8(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, RgbU8>},
        {{F::BGR_U8(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, BgrU8>},
        {{F::RGB_U12(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, RgbU12>},
        {{F::BGR_U12(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, BgrU12>},
        {{F::RGB_U16(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, RgbU16>},
        {{F::BGRA_U8(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, BgraU8>},
        {{F::BGRA_U16(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, BgraU16>},
        {{F::BGRA_F32(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, BgraF32>},
        {{F::ARGB_U8(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, ArgbU8>},
        {{F::ARGB_U15plus1(), F::RGB_SMPTE_2110()}, unpackSmpte2110<Rgb, ArgbU15plus1>},
        {{F::RGB_U8(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, RgbU8>},
        {{F::BGR_U8(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, BgrU8>},
        {{F::RGB_U12(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, RgbU12>},
        {{F::BGR_U12(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, BgrU12>},
        {{F::RGB_U16(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, RgbU16>},
        {{F::BGRA_U8(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, BgraU8>},
        {{F::BGRA_U16(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, BgraU16>},
        {{F::BGRA_F32(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, BgraF32>},
        {{F::ARGB_U8(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, ArgbU8>},
        {{F::ARGB_U15plus1(), F::BGR_SMPTE_2110()}, unpackSmpte2110<Bgr, ArgbU15plus1>},
    };
    // Callers receive a reference to the static table and must not outlive the program's static
    // objects.
    return table;
}

}  // namespace referencedecode
