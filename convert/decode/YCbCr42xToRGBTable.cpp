#include "convert/decode/YCbCr42xToRGBTable.h"

#include <cstdint>
#include <type_traits>

#include "convert/blocks/PixelLayouts.h"
#include "convert/blocks/YCbCr420U8Block.h"
#include "convert/blocks/YCbCr422U10Block.h"
#include "convert/blocks/YCbCrA4224U12Block.h"
#include "convert/blocks/Yuyv422Block.h"
#include "convert/decode/DecodeBlocks.h"
#include "convert/decode/YCbCrToRgb.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

template <typename Layout>
void decodeYuyv422Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    const Yuyv422Block block = Yuyv422Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, ycbcr::fullScale8);
    typename Layout::Sample* left = pixelAt<Layout>(output, r, 2 * c);
    writeRgbFromYCbCr<Layout>(left, block.y0 / ycbcr::fullScale8, chroma);
    writeRgbFromYCbCr<Layout>(left + Layout::channels, block.y1 / ycbcr::fullScale8, chroma);
}

// 8-bit outputs decode the top 8 bits of each sample as 8-bit codes (byte 4 unread); deeper
// outputs decode the full 10-bit samples.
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

// Writes all four channels of both pixels, so its conversion skips the fill.
template <typename Layout>
void decodeYCbCrA4224U12Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
    static_assert(std::is_floating_point_v<typename Layout::Sample>, "alpha is stored by the float rule");
    const YCbCrA4224U12Block block = YCbCrA4224U12Block::read(bytes);
    const ChromaTerms chroma = chromaTerms(block.cb, block.cr, ycbcr::fullScale10);
    typename Layout::Sample* left = pixelAt<Layout>(output, r, 2 * c);
    typename Layout::Sample* right = left + Layout::channels;
    writeRgbFromYCbCr<Layout>(left, block.y0 / ycbcr::fullScale12, chroma);
    writeRgbFromYCbCr<Layout>(right, block.y1 / ycbcr::fullScale12, chroma);
    left[Layout::alpha] = storeNormalised<Layout>(block.a0 / ycbcr::fullScale10);
    right[Layout::alpha] = storeNormalised<Layout>(block.a1 / ycbcr::fullScale10);
}

template <typename Layout>
constexpr auto decodeYuyv422 = &decodeBlocks<cv::Vec<uchar, 4>, Layout, decodeYuyv422Block<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr422U10 = &decodeBlocks<cv::Vec<uchar, 5>, Layout, decodeYCbCr422U10Block<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr420U8 = &decodeBlocks<cv::Vec<uchar, 6>, Layout, decodeYCbCr420U8Block<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCrA4224U12 =
    &decodeBlocks<cv::Vec2i, Layout, decodeYCbCrA4224U12Block<Layout>, OutputFill::None>;

constexpr auto convertYuyv422ToRgbU8 = decodeYuyv422<RgbU8>;
constexpr auto convertYuyv422ToBgrU8 = decodeYuyv422<BgrU8>;
constexpr auto convertYuyv422ToBgraU8 = decodeYuyv422<BgraU8>;
constexpr auto convertYuyv422ToBgraU16 = decodeYuyv422<BgraU16>;
constexpr auto convertYuyv422ToArgbU8 = decodeYuyv422<ArgbU8>;
constexpr auto convertYuyv422ToArgbU15plus1 = decodeYuyv422<ArgbU15plus1>;
constexpr auto convertYuyv422ToBgraF32 = decodeYuyv422<BgraF32>;
constexpr auto convertYCbCr422U10ToRgbU8 = decodeYCbCr422U10<RgbU8>;
constexpr auto convertYCbCr422U10ToBgrU8 = decodeYCbCr422U10<BgrU8>;
constexpr auto convertYCbCr422U10ToRgbU16 = decodeYCbCr422U10<RgbU16>;
constexpr auto convertYCbCr422U10ToRgbU15plus1 = decodeYCbCr422U10<RgbU15plus1>;
constexpr auto convertYCbCr422U10ToArgbU8 = decodeYCbCr422U10<ArgbU8>;
constexpr auto convertYCbCr422U10ToArgbU15plus1 = decodeYCbCr422U10<ArgbU15plus1>;
constexpr auto convertYCbCr422U10ToBgraU16 = decodeYCbCr422U10<BgraU16>;
constexpr auto convertYCbCr422U10ToBgraU8 = decodeYCbCr422U10<BgraU8>;
constexpr auto convertYCbCr422U10ToBgraF32 = decodeYCbCr422U10<BgraF32>;
constexpr auto convertYCbCrA4224U12ToBgraF32 = decodeYCbCrA4224U12<BgraF32>;
constexpr auto convertYCbCr420U8ToRgbU8 = decodeYCbCr420U8<RgbU8>;
constexpr auto convertYCbCr420U8ToBgrU8 = decodeYCbCr420U8<BgrU8>;
constexpr auto convertYCbCr420U8ToBgraU8 = decodeYCbCr420U8<BgraU8>;
constexpr auto convertYCbCr420U8ToBgraU16 = decodeYCbCr420U8<BgraU16>;
constexpr auto convertYCbCr420U8ToBgraF32 = decodeYCbCr420U8<BgraF32>;

}  // namespace

const PackedToFullTable& YCbCr42xToRGBTable() {
    using F = FrameFormat;
    // Rows are (destination, source) -> conversion.
    static const PackedToFullTable table{
        {{F::RGB_U8(), F::YUYV_422()}, convertYuyv422ToRgbU8},
        {{F::BGR_U8(), F::YUYV_422()}, convertYuyv422ToBgrU8},
        {{F::BGRA_U8(), F::YUYV_422()}, convertYuyv422ToBgraU8},
        {{F::BGRA_U16(), F::YUYV_422()}, convertYuyv422ToBgraU16},
        {{F::ARGB_U8(), F::YUYV_422()}, convertYuyv422ToArgbU8},
        {{F::ARGB_U15plus1(), F::YUYV_422()}, convertYuyv422ToArgbU15plus1},
        {{F::BGRA_F32(), F::YUYV_422()}, convertYuyv422ToBgraF32},
        {{F::RGB_U8(), F::YCbCr422_U10()}, convertYCbCr422U10ToRgbU8},
        {{F::BGR_U8(), F::YCbCr422_U10()}, convertYCbCr422U10ToBgrU8},
        {{F::RGB_U16(), F::YCbCr422_U10()}, convertYCbCr422U10ToRgbU16},
        {{F::RGB_U15plus1(), F::YCbCr422_U10()}, convertYCbCr422U10ToRgbU15plus1},
        {{F::ARGB_U8(), F::YCbCr422_U10()}, convertYCbCr422U10ToArgbU8},
        {{F::ARGB_U15plus1(), F::YCbCr422_U10()}, convertYCbCr422U10ToArgbU15plus1},
        {{F::BGRA_U16(), F::YCbCr422_U10()}, convertYCbCr422U10ToBgraU16},
        {{F::BGRA_U8(), F::YCbCr422_U10()}, convertYCbCr422U10ToBgraU8},
        {{F::BGRA_F32(), F::YCbCr422_U10()}, convertYCbCr422U10ToBgraF32},
        {{F::BGRA_F32(), F::YCbCrA4224_U12()}, convertYCbCrA4224U12ToBgraF32},
        {{F::RGB_U8(), F::YCbCr420_U8()}, convertYCbCr420U8ToRgbU8},
        {{F::BGR_U8(), F::YCbCr420_U8()}, convertYCbCr420U8ToBgrU8},
        {{F::BGRA_U8(), F::YCbCr420_U8()}, convertYCbCr420U8ToBgraU8},
        {{F::BGRA_U16(), F::YCbCr420_U8()}, convertYCbCr420U8ToBgraU16},
        {{F::BGRA_F32(), F::YCbCr420_U8()}, convertYCbCr420U8ToBgraF32},
    };
    return table;
}

}  // namespace Framlith
