#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"

#include <cstdint>
#include <cstring>

#include "framlith/convert/blocks/Dxt1Block.h"
#include "framlith/frame/CpuFeatures.h"
#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/decode/CoCgAYToRgb.h"
#include "framlith/convert/decode/DecodeBlocks.h"
#include "framlith/convert/decode/DxtPalettes.h"
#include "framlith/convert/decode/YCoCgBlockPixels.h"
#include "framlith/convert/decode/YCoCgDxt5RowAvx2.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// Row i of the block at column c of row r of blocks: pixels (4r + i, 4c .. 4c + 3).
template <typename Layout>
std::uint8_t* blockRowPixels(cv::Mat& output, int r, int c, int i) {
    return output.ptr<std::uint8_t>(4 * r + i) + 4 * c * Layout::channels;
}

// Each palette entry as a whole pixel of `Layout`, alpha opaque; a pixel is then one copy.
template <typename Layout>
struct Dxt1Rows {
    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        for (int c = 0; c < count; ++c, blocks += Dxt1Block::byteCount) {
            const Dxt1Block block = Dxt1Block::read(blocks);
            const ColourPalette palette = dxt1Palette(block);
            std::uint8_t entries[4][4];
            std::memset(entries, 255, sizeof entries);
            for (int k = 0; k < 4; ++k) {
                entries[k][Layout::red] = static_cast<std::uint8_t>(palette[k].red);
                entries[k][Layout::green] = static_cast<std::uint8_t>(palette[k].green);
                entries[k][Layout::blue] = static_cast<std::uint8_t>(palette[k].blue);
            }
            for (int i = 0; i < 4; ++i) {
                std::uint8_t* pixel = blockRowPixels<Layout>(output, r, c, i);
                for (int j = 0; j < 4; ++j, pixel += Layout::channels) {
                    std::memcpy(pixel, entries[block.index(4 * i + j)], Layout::channels);
                }
            }
        }
    }
};

// The alpha half gives Y, the colour half Co, Cg and the scale byte; one pass, no intermediate
// frame. Each block first makes the 32 pixels it can hold, then every pixel is one look-up
// (four-channel layouts: eight a step with AVX2 when the CPU has it).
template <typename Layout>
struct YCoCgDxt5Rows {
    const bool avx2 = Layout::channels == 4 && hasAvx2();

    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        if constexpr (Layout::channels == 4) {
            if (avx2) {
                std::uint8_t* const rows[4] = {blockRowPixels<Layout>(output, r, 0, 0), blockRowPixels<Layout>(output, r, 0, 1),
                                               blockRowPixels<Layout>(output, r, 0, 2), blockRowPixels<Layout>(output, r, 0, 3)};
                decodeYCoCgDxt5RowAvx2<Layout>(blocks, count, rows);
                return;
            }
        }
        for (int c = 0; c < count; ++c, blocks += Dxt5Block::byteCount) {
            const Dxt5Block block = Dxt5Block::read(blocks);
            YCoCgBlockPixels pixels;
            fillBlockPixels<Layout>(block, pixels);
            for (int i = 0; i < 4; ++i) {
                storeBlockRow<Layout>(blockRowPixels<Layout>(output, r, c, i), pixels, block.colour.indices >> (8 * i),
                                      static_cast<std::uint32_t>(block.alphaIndices >> (12 * i)));
            }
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
