#include "convert/decode/YCoCgDXT5toRGBTable.h"

#include <cstdint>

#include "convert/blocks/Dxt1Block.h"
#include "convert/blocks/Dxt5Block.h"
#include "convert/blocks/PixelLayouts.h"
#include "convert/decode/CoCgAYToRgb.h"
#include "convert/decode/DecodeBlocks.h"
#include "convert/decode/DxtPalettes.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// The pixels (4r + i, 4c + j) of the blocks of row r, pixel index p = 4 i + j; `writePixel(pixel,
// p)` writes one, alpha included.
template <typename Layout, typename WritePixel>
void forEachBlockPixel(cv::Mat& output, int r, int c, const WritePixel& writePixel) {
    for (int i = 0; i < 4; ++i) {
        std::uint8_t* pixel = output.ptr<std::uint8_t>(4 * r + i) + 4 * c * Layout::channels;
        for (int j = 0; j < 4; ++j, pixel += Layout::channels) {
            writePixel(pixel, 4 * i + j);
        }
    }
}

template <typename Layout>
void writeOpaque(std::uint8_t* pixel) {
    if constexpr (Layout::alpha >= 0) {
        pixel[Layout::alpha] = 255;
    }
}

template <typename Layout>
struct Dxt1Rows {
    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        for (int c = 0; c < count; ++c, blocks += Dxt1Block::byteCount) {
            const Dxt1Block block = Dxt1Block::read(blocks);
            const ColourPalette palette = dxt1Palette(block);
            forEachBlockPixel<Layout>(output, r, c, [&](std::uint8_t* pixel, int p) {
                const Rgb888& entry = palette[block.index(p)];
                pixel[Layout::red] = static_cast<std::uint8_t>(entry.red);
                pixel[Layout::green] = static_cast<std::uint8_t>(entry.green);
                pixel[Layout::blue] = static_cast<std::uint8_t>(entry.blue);
                writeOpaque<Layout>(pixel);
            });
        }
    }
};

// The alpha half gives Y, the colour half Co, Cg and the scale byte; one pass, no intermediate.
template <typename Layout>
struct YCoCgDxt5Rows {
    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        for (int c = 0; c < count; ++c, blocks += Dxt5Block::byteCount) {
            const Dxt5Block block = Dxt5Block::read(blocks);
            const AlphaPalette luma = dxt5AlphaPalette(block.alpha0, block.alpha1);
            const ColourPalette colours = dxt5ColourPalette(block.colour);
            CoCg chroma[4];
            for (int k = 0; k < 4; ++k) {
                chroma[k] = unscaledCoCg(static_cast<int>(colours[k].red), static_cast<int>(colours[k].green),
                                         static_cast<int>(colours[k].blue));
            }
            forEachBlockPixel<Layout>(output, r, c, [&](std::uint8_t* pixel, int p) {
                writeRgbFromYCoCg<Layout>(pixel, static_cast<int>(luma[block.alphaIndex(p)]),
                                          chroma[block.colour.index(p)]);
                writeOpaque<Layout>(pixel);
            });
        }
    }
};

template <typename Layout>
constexpr auto convertYCoCgDxt5 = &decodeBlockRows<cv::Vec<uchar, 16>, Layout, YCoCgDxt5Rows<Layout>>;
template <typename Layout>
constexpr auto convertRgbDxt1 = &decodeBlockRows<cv::Vec<uchar, 8>, Layout, Dxt1Rows<Layout>>;

constexpr auto convertYCoCgDxt5ToRgbU8 = convertYCoCgDxt5<RgbU8>;
constexpr auto convertYCoCgDxt5ToBgrU8 = convertYCoCgDxt5<BgrU8>;
constexpr auto convertYCoCgDxt5ToBgraU8 = convertYCoCgDxt5<BgraU8>;
constexpr auto convertRgbDxt1ToRgbU8 = convertRgbDxt1<RgbU8>;
constexpr auto convertRgbDxt1ToBgrU8 = convertRgbDxt1<BgrU8>;
constexpr auto convertRgbDxt1ToBgraU8 = convertRgbDxt1<BgraU8>;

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
