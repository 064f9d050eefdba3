#include "convert/decode/YCoCgDXT5toRGBTable.h"

#include <cstdint>

#include "convert/blocks/Dxt1Block.h"
#include "convert/blocks/Dxt5Block.h"
#include "convert/blocks/ForEachElement.h"
#include "convert/blocks/PixelLayouts.h"
#include "convert/decode/CoCgAYToRgb.h"
#include "convert/decode/DecodeBlocks.h"
#include "convert/decode/DxtPalettes.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using Tolvane::PackedFrame;

template <typename Layout>
void decompressDxt1Block(const std::uint8_t* bytes, int r, int c, cv::Mat& output) {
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

// Into the intermediate CoCgAY pixels: Co, Cg, scale byte, Y.
void decompressDxt5Block(const std::uint8_t* bytes, int r, int c, cv::Mat& coCgAY) {
    const Dxt5Block block = Dxt5Block::read(bytes);
    const AlphaPalette luma = dxt5AlphaPalette(block.alpha0, block.alpha1);
    const ColourPalette chroma = dxt5ColourPalette(block.colour);
    for (int i = 0; i < 4; ++i) {
        cv::Vec4b* pixel = coCgAY.ptr<cv::Vec4b>(4 * r + i) + 4 * c;
        for (int j = 0; j < 4; ++j, ++pixel) {
            const int p = 4 * i + j;
            const Rgb888& entry = chroma[block.colour.index(p)];
            *pixel = cv::Vec4b(static_cast<uchar>(entry.red), static_cast<uchar>(entry.green),
                               static_cast<uchar>(entry.blue), static_cast<uchar>(luma[block.alphaIndex(p)]));
        }
    }
}

// Two passes: the blocks into a temporary CoCgAY frame, then its pixels into the output.
template <typename Layout>
FullFrame convertYCoCgDxt5(const PackedFrame& input, const FrameFormat& outputFormat) {
    FullFrame coCgAY(FrameFormat::CoCgAY_U8(), input.rows(), input.cols());
    cv::Mat& intermediate = coCgAY.image();
    forEachBlock<cv::Vec<uchar, 16>>(input.format(), input.image(),
                                     [&intermediate](const std::uint8_t* block, int r, int c) {
                                         decompressDxt5Block(block, r, c, intermediate);
                                     });

    FullFrame output = makeDecodedFrame<Layout>(outputFormat, input.rows(), input.cols(), OutputFill::FullScale);
    using Pixel = cv::Vec<uchar, Layout::channels>;
    forEachElement<Pixel>(output.image(), [&intermediate](Pixel& pixel, const int* position) {
        coCgAYToRgb<Layout>(pixel.val, intermediate.ptr<cv::Vec4b>(position[0])[position[1]]);
    });
    return output;
}

constexpr auto convertYCoCgDxt5ToRgbU8 = &convertYCoCgDxt5<RgbU8>;
constexpr auto convertYCoCgDxt5ToBgrU8 = &convertYCoCgDxt5<BgrU8>;
constexpr auto convertYCoCgDxt5ToBgraU8 = &convertYCoCgDxt5<BgraU8>;
constexpr auto convertRgbDxt1ToRgbU8 = &decodeBlocks<cv::Vec<uchar, 8>, RgbU8, decompressDxt1Block<RgbU8>>;
constexpr auto convertRgbDxt1ToBgrU8 = &decodeBlocks<cv::Vec<uchar, 8>, BgrU8, decompressDxt1Block<BgrU8>>;
constexpr auto convertRgbDxt1ToBgraU8 = &decodeBlocks<cv::Vec<uchar, 8>, BgraU8, decompressDxt1Block<BgraU8>>;

}  // namespace

const PackedToFullTable& YCoCgDXT5toRGBTable() {
    using F = FrameFormat;
    // Rows are (destination, source) -> conversion.
    static const PackedToFullTable table{
        {{F::RGB_U8(), F::YCoCg_DXT5()}, convertYCoCgDxt5ToRgbU8},
        {{F::BGR_U8(), F::YCoCg_DXT5()}, convertYCoCgDxt5ToBgrU8},
        {{F::BGRA_U8(), F::YCoCg_DXT5()}, convertYCoCgDxt5ToBgraU8},
        {{F::RGB_U8(), F::RGB_DXT1()}, convertRgbDxt1ToRgbU8},
        {{F::BGR_U8(), F::RGB_DXT1()}, convertRgbDxt1ToBgrU8},
        {{F::BGRA_U8(), F::RGB_DXT1()}, convertRgbDxt1ToBgraU8},
    };
    return table;
}

}  // namespace Framlith
