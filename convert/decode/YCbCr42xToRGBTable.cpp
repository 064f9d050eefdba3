/*
 * Builds the table of conversions from YCbCr block formats (8-bit YUYV 4:2:2, 10-bit 4:2:2, 8-bit
 * 4:2:0 and 12-bit 4:2:2:4 with alpha) into RGB layouts. Each conversion is decodeBlockRows
 * driving a row functor that holds pointers to per-code lookup tables, gathered when the functor
 * is built. For each row, the functor hands the whole row to an AVX2 kernel when those kernels are
 * compiled in, the layout allows them and the CPU runs AVX2. Otherwise it loops over the blocks:
 * it reads a block, combines its Cb and Cr once, and writes each pixel from its luma value and
 * that shared chroma.
 */
#include "framlith/convert/decode/YCbCr42xToRGBTable.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "framlith/frame/CpuFeatures.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/convert/decode/DecodeBlocks.h"
#include "framlith/convert/decode/YCbCrToRgb.h"
#include "framlith/convert/decode/YCbCrRowsAvx2.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// The tables of one output layout, gathered once before the loop over the rows of blocks and
// copied into each row's locals, where stores to the output cannot be taken to change them.
template <typename Layout, int LumaCodes, int ChromaCodes>
struct YCbCrTables {
    // Luma codes index a table of doubles; LumaCodes is 256, 1024 or 4096, by the source's luma
    // depth.
    const double* luma = lumaTable<LumaCodes>().data();
    const ChannelLanes* cb = ChromaTables<Layout, ChromaCodes>::get().cb.data();
    const ChannelLanes* cr = ChromaTables<Layout, ChromaCodes>::get().cr.data();

    // Combined once per block and reused for every pixel sharing that Cb and Cr: two pixels in
    // 4:2:2 blocks, four in 4:2:0 blocks.
    BlockChroma blockChromaOf(std::uint32_t cbCode, std::uint32_t crCode) const {
        return blockChroma(cb[cbCode], cr[crCode]);
    }
};

template <typename Layout>
using Sample = typename Layout::Sample;

template <typename Layout>
Sample<Layout>* pixelRow(cv::Mat& output, int row) {
    return output.ptr<Sample<Layout>>(row);
}

// Integer and 4-channel float outputs have AVX2 row loops, chosen when the CPU runs them.
template <typename Layout>
constexpr bool hasWideRows = Layout::channels == 4 || !std::is_same_v<Sample<Layout>, float>;

// False whenever AVX2 kernels are not compiled in. Otherwise it is a run-time CPU check, made only
// for layouts with wide row loops, which excludes three-channel float layouts.
template <typename Layout>
bool hasWideKernels() {
#ifdef FRAMLITH_AVX2_KERNELS
    return hasWideRows<Layout> && hasAvx2();
#else
    return false;
#endif
}

// Full 10-bit "9QX-422" samples have their own AVX2 unpacking.
template <auto read>
constexpr bool unpacksTenBitSamples = false;
// Keyed on the read function's address, so readTopBits, used for 8-bit outputs, keeps the generic
// pair kernel.
template <>
constexpr bool unpacksTenBitSamples<&YCbCr422U10Block::read> = true;

// Blocks of two pixels of one row sharing one Cb and Cr, read by `read` into codes of `Codes`
// values (fields cb, cr, y0, y1).
template <typename Layout, typename Block, int Codes, Block (*read)(const std::uint8_t*)>
struct PixelPairRows {
    YCbCrTables<Layout, Codes, Codes> tables;
    // Evaluated when the row functor is built; each row call only tests the stored flag.
    bool wide = hasWideKernels<Layout>();

    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        const auto t = tables;
        Sample<Layout>* pixel = pixelRow<Layout>(output, r);
#ifdef FRAMLITH_AVX2_KERNELS
        if constexpr (hasWideRows<Layout>) {
            if (wide) {
                if constexpr (unpacksTenBitSamples<read>) {
                    // These AVX2 kernels take the whole row, so the call returns and no scalar
                    // tail runs, unlike after unpackToU16.
                    return ycbcr422U10RowAvx2<Layout>(t, blocks, count, pixel);
                } else {
                    return pixelPairRowAvx2<Layout, Block, read>(t, blocks, count, pixel);
                }
            }
        }
#endif
        // Each two-pixel block advances the output by 2 × channels samples, which is 8 for a
        // four-channel layout.
        for (int c = 0; c < count; ++c, blocks += Block::byteCount, pixel += 2 * Layout::channels) {
            const Block block = read(blocks);
            const BlockChroma chroma = t.blockChromaOf(block.cb, block.cr);
            writeRgbFromYCbCr<Layout>(pixel, t.luma[block.y0], chroma);
            writeRgbFromYCbCr<Layout>(pixel + Layout::channels, t.luma[block.y1], chroma);
        }
    }
};

// 8-bit YUYV: 256 codes for both luma and chroma.
template <typename Layout>
using Yuyv422Rows = PixelPairRows<Layout, Yuyv422Block, 256, &Yuyv422Block::read>;

// 8-bit outputs decode the top 8 bits of each sample as 8-bit codes (byte 4 unread); deeper
// outputs decode the full 10-bit samples.
template <typename Layout, bool eightBitRule = std::is_same_v<Sample<Layout>, std::uint8_t>>
using YCbCr422U10Rows =
    PixelPairRows<Layout, YCbCr422U10Block, eightBitRule ? 256 : 1024,
                  eightBitRule ? &YCbCr422U10Block::readTopBits : &YCbCr422U10Block::read>;

// 4:2:0 blocks cover 2×2 pixels: four lumas share one Cb and Cr, and block row r fills output rows
// 2r and 2r + 1.
template <typename Layout>
struct YCbCr420U8Rows {
    YCbCrTables<Layout, 256, 256> tables;
    bool wide = hasWideKernels<Layout>();

    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        const auto t = tables;
        // Block row 3, for instance, writes output rows 6 and 7.
        Sample<Layout>* top = pixelRow<Layout>(output, 2 * r);
        Sample<Layout>* bottom = pixelRow<Layout>(output, 2 * r + 1);
#ifdef FRAMLITH_AVX2_KERNELS
        if constexpr (hasWideRows<Layout>) {
            if (wide) {
                return ycbcr420U8RowsAvx2<Layout>(t, blocks, count, top, bottom);
            }
        }
#endif
        for (int c = 0; c < count; ++c, blocks += YCbCr420U8Block::byteCount) {
            const YCbCr420U8Block block = YCbCr420U8Block::read(blocks);
            const BlockChroma chroma = t.blockChromaOf(block.cb, block.cr);
            // y[0] and y[1] go side by side on the top row, and y[2] and y[3] on the row below.
            writeRgbFromYCbCr<Layout>(top, t.luma[block.y[0]], chroma);
            writeRgbFromYCbCr<Layout>(top + Layout::channels, t.luma[block.y[1]], chroma);
            writeRgbFromYCbCr<Layout>(bottom, t.luma[block.y[2]], chroma);
            writeRgbFromYCbCr<Layout>(bottom + Layout::channels, t.luma[block.y[3]], chroma);
            top += 2 * Layout::channels;
            bottom += 2 * Layout::channels;
        }
    }
};

// 12-bit luma, 10-bit chroma and alpha; alpha is stored by the float rule.
template <typename Layout>
struct YCbCrA4224U12Rows {
    YCbCrTables<Layout, 4096, 1024> tables;
    // Alpha codes 0..1023 index the same 1024-entry table that lumaTable gives for 10-bit luma.
    const double* alphaFractions = lumaTable<1024>().data();
    bool wide = hasWideKernels<Layout>();

    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        const auto t = tables;
        const double* alpha = alphaFractions;
        Sample<Layout>* pixel = pixelRow<Layout>(output, r);
#ifdef FRAMLITH_AVX2_KERNELS
        // No compile-time layout test is needed here, because wide is false unless hasWideRows
        // holds for the layout.
        if (wide) {
            return ycbcrA4224U12RowAvx2<Layout>(t, alpha, blocks, count, pixel);
        }
#endif
        for (int c = 0; c < count; ++c, blocks += YCbCrA4224U12Block::byteCount, pixel += 2 * Layout::channels) {
            const YCbCrA4224U12Block block = YCbCrA4224U12Block::read(blocks);
            const BlockChroma chroma = t.blockChromaOf(block.cb, block.cr);
            writeRgbaFromYCbCr<Layout>(pixel, t.luma[block.y0], alpha[block.a0], chroma);
            writeRgbaFromYCbCr<Layout>(pixel + Layout::channels, t.luma[block.y1], alpha[block.a1], chroma);
        }
    }
};

// Element types match each block's bytes: 4 for YUYV, 5 for 10-bit 4:2:2 (four 10-bit samples) and
// 6 for 4:2:0 (four lumas, Cb, Cr). 4:2:2:4 takes 8: two 12-bit lumas, 10-bit Cb and Cr, and two
// 10-bit alphas make 64 bits.
template <typename Layout>
constexpr auto decodeYuyv422 = &decodeBlockRows<cv::Vec<uchar, 4>, Layout, Yuyv422Rows<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr422U10 = &decodeBlockRows<cv::Vec<uchar, 5>, Layout, YCbCr422U10Rows<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCr420U8 = &decodeBlockRows<cv::Vec<uchar, 6>, Layout, YCbCr420U8Rows<Layout>>;
template <typename Layout>
constexpr auto decodeYCbCrA4224U12 = &decodeBlockRows<cv::Vec2i, Layout, YCbCrA4224U12Rows<Layout>>;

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
// The 4:2:2:4 source with alpha decodes only to BGRA_F32.
constexpr auto convertYCbCrA4224U12ToBgraF32 = decodeYCbCrA4224U12<BgraF32>;
constexpr auto convertYCbCr420U8ToRgbU8 = decodeYCbCr420U8<RgbU8>;
constexpr auto convertYCbCr420U8ToBgrU8 = decodeYCbCr420U8<BgrU8>;
constexpr auto convertYCbCr420U8ToBgraU8 = decodeYCbCr420U8<BgraU8>;
constexpr auto convertYCbCr420U8ToBgraU16 = decodeYCbCr420U8<BgraU16>;
constexpr auto convertYCbCr420U8ToBgraF32 = decodeYCbCr420U8<BgraF32>;

}  // namespace

// Built once on the first call and kept for the life of the program. Unlike the unpacking table,
// each (destination, source) pair here has its own instance.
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
