/*
 * Builds the table that maps a (destination, source) pair of frame formats to a function that
 * unpacks packed RGB rows: 10-bit DPX-filled blocks and 12-bit pair blocks (DPX-packed and SMPTE
 * 2110), in RGB or BGR order. Each function is decodeBlockRows driving a BlockRows functor over
 * the rows of blocks. BlockRows hands the leading blocks of 16-bit outputs to the vector kernels.
 * It then reads each remaining block and passes its samples to PixelUnpacker, which looks every
 * sample up in a per-layout, per-depth table built once on first use. BGR sources reuse RGB-
 * functions by reversing the output's channel order where the table names such a layout.
 */
#include "framlith/convert/decode/UnpackingTable.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/PackedOrder.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/decode/DecodeBlocks.h"
#include "framlith/convert/decode/SixteenBitRows.h"
#include "framlith/convert/decode/StoreNormalised.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// One `Bits`-bit sample into a sample of `Layout`: 8-bit outputs take the sample's top 8 bits,
// outputs of the sample's own depth the sample itself; the others scale, clamp and round.
template <typename Layout, int Bits>
typename Layout::Sample unpackSample(std::uint32_t sample) {
    using Sample = typename Layout::Sample;
    // Largest code of a Bits-bit sample, as a double: 1023 for 10 bits, 4095 for 12.
    constexpr double maximum = (1u << Bits) - 1;
    if constexpr (std::is_same_v<Sample, std::uint8_t>) {
        // A shift, not a rounding: 10-bit code 1023 gives 255 and code 3 gives 0, and 12-bit code
        // 4095 gives 255.
        return static_cast<Sample>(sample >> (Bits - 8));
    } else if constexpr (std::is_integral_v<Sample> && Layout::fullScale == maximum) {
        // When an integer layout's full scale equals the largest code, the code already is the
        // stored value.
        return static_cast<Sample>(sample);
    } else {
        // Float layouts and other integer depths: code 0 stores 0, and the largest code gives 1023
        // / 1023 = 1.0, which stores full scale (1.0 for floats). Codes in between round to
        // nearest.
        return storeNormalised<Layout>(sample / maximum);
    }
}

// A sample's stored value depends on its code alone: one table per output layout and depth.
template <typename Layout, int Bits>
struct UnpackedSamples {
    using Sample = typename Layout::Sample;
    // One entry per possible code, 2^Bits of them (1024 for 10-bit, 4096 for 12-bit), so any code
    // held in Bits bits indexes it.
    std::array<Sample, (1u << Bits)> stored{};

    // Fills every entry through unpackSample, so a lookup gives exactly what the per-sample
    // conversion would.
    UnpackedSamples() {
        for (std::uint32_t code = 0; code < stored.size(); ++code) {
            stored[code] = unpackSample<Layout, Bits>(code);
        }
    }

    // Built on the first call as a function-local static. The language runs that initialisation
    // once, even when threads call at the same time, and every later call returns the same table.
    static const UnpackedSamples& get() {
        static const UnpackedSamples table;
        return table;
    }
};

// Four float channels fit one 16-byte store; four scalar stores a pixel would bound the loop.
#ifdef FRAMLITH_SSE2_KERNELS
template <typename Layout>
constexpr bool storesWholeVectors = std::is_same_v<typename Layout::Sample, float> && Layout::channels == 4;
#else
// Without SSE2 kernels, every layout takes the per-channel stores below.
template <typename Layout>
constexpr bool storesWholeVectors = false;
#endif

// Writes the three samples of a pixel and, where the layout has one, an opaque alpha.
template <PackedOrder order, typename Layout, int Bits>
struct PixelUnpacker {
    using Sample = typename Layout::Sample;
    // Fetched when the unpacker is built, so the row loop does no lookup of the table itself.
    const Sample* stored = UnpackedSamples<Layout, Bits>::get().stored.data();

    void operator()(Sample* pixel, std::uint32_t c0, std::uint32_t c1, std::uint32_t c2) const {
        if constexpr (storesWholeVectors<Layout>) {
#ifdef FRAMLITH_SSE2_KERNELS
            // The channel positions are compile-time constants, so the array is filled in layout
            // order before the single unaligned store.
            Sample channel[4];
            channel[c0Channel<order, Layout>] = stored[c0];
            channel[Layout::green] = stored[c1];
            channel[c2Channel<order, Layout>] = stored[c2];
            channel[Layout::alpha] = static_cast<Sample>(Layout::fullScale);
            // _mm_setr_ps puts channel[0] at the lowest address, which matches the layout's
            // channel order.
            _mm_storeu_ps(pixel, _mm_setr_ps(channel[0], channel[1], channel[2], channel[3]));
#endif
        } else {
            pixel[c0Channel<order, Layout>] = stored[c0];
            pixel[Layout::green] = stored[c1];
            pixel[c2Channel<order, Layout>] = stored[c2];
            // A negative Layout::alpha means the layout has no alpha channel, and such layouts get
            // three writes.
            if constexpr (Layout::alpha >= 0) {
                pixel[Layout::alpha] = static_cast<Sample>(Layout::fullScale);
            }
        }
    }
};

// The 16-bit layouts whose leading blocks the vector kernels unpack.
template <typename Layout>
constexpr bool widensInVectors = std::is_same_v<Layout, BgraU16> || std::is_same_v<Layout, RgbU16>;

// The pixels of one block: a DPX-filled block holds one, a 12-bit pair block pixel 0 = (s0, s1, s2)
// at (r, 2c) and pixel 1 = (s3, s4, s5) at (r, 2c + 1).
template <typename Layout, typename WritePixel>
void writeBlock(const DpxFilledBlock& block, const WritePixel& write, typename Layout::Sample* pixel) {
    // One pixel per DPX-filled block: c0, c1 and c2 land on the channels that the order and layout
    // name.
    write(pixel, block.c0, block.c1, block.c2);
}

template <typename Layout, typename WritePixel, typename SampleOrder>
void writeBlock(const TwelveBitPairBlock<SampleOrder>& block, const WritePixel& write, typename Layout::Sample* pixel) {
    write(pixel, block.s[0], block.s[1], block.s[2]);
    // Pixel 1 starts Layout::channels samples after pixel 0, so a pair block fills two adjacent
    // output pixels.
    write(pixel + Layout::channels, block.s[3], block.s[4], block.s[5]);
}

// One row of blocks: the vector kernels take the leading blocks of 16-bit outputs, the table
// lookups of PixelUnpacker the rest.
template <typename Block, PackedOrder order, typename Layout>
struct BlockRows {
    // Built with the BlockRows object, so the sample table is fetched once per row object rather
    // than once per block.
    PixelUnpacker<order, Layout, Block::sampleBits> writePixel;

    void operator()(const std::uint8_t* blocks, int count, cv::Mat& output, int r) const {
        // Samples written per block: a two-pixel block into a four-channel layout steps 8 samples.
        constexpr int pixelStep = Block::pixelCount * Layout::channels;
        // A local copy, so stores through pixel cannot be taken to change the table pointer it
        // holds, and the compiler need not reload it.
        const auto write = writePixel;
        typename Layout::Sample* pixel = output.ptr<typename Layout::Sample>(r);
        int c = 0;
        if constexpr (widensInVectors<Layout>) {
            // Returns how many leading blocks the kernel finished, which may be 0. Both cursors
            // skip past them so the scalar loop resumes at block c. E.g. 100 blocks with 96 done
            // leave 4, starting 96 × byteCount bytes in.
            c = unpackToU16<Block, order, Layout>(blocks, count, pixel);
            blocks += Block::byteCount * c;
            pixel += pixelStep * c;
        }
        // Covers every block for layouts without vector kernels, and the remainder after them.
        for (; c < count; ++c, blocks += Block::byteCount, pixel += pixelStep) {
            writeBlock<Layout>(Block::read(blocks), write, pixel);
        }
    }
};

using TwelveBitPair = cv::Vec<uchar, 9>;

// The first argument is the source element type: a 32-bit integer per DPX-filled block, and nine
// bytes (TwelveBitPair) per 12-bit pair block.
template <PackedOrder order, typename Layout>
constexpr auto unpackDpxFilled = &decodeBlockRows<std::int32_t, Layout, BlockRows<DpxFilledBlock, order, Layout>>;
template <PackedOrder order, typename Layout>
constexpr auto unpackDpxPacked = &decodeBlockRows<TwelveBitPair, Layout, BlockRows<DpxPackedBlock, order, Layout>>;
template <PackedOrder order, typename Layout>
constexpr auto unpackSmpte2110 = &decodeBlockRows<TwelveBitPair, Layout, BlockRows<Smpte2110Block, order, Layout>>;

constexpr PackedOrder Rgb = PackedOrder::Rgb;
constexpr PackedOrder Bgr = PackedOrder::Bgr;

// An RGB- packing into one channel order and the BGR- packing into the reversed order are the same
// operation; where both pairs are in the table they share the RGB- function.
constexpr auto unpackRgbDpxFilledToRgbU8 = unpackDpxFilled<Rgb, RgbU8>;
// Also serves BGR_DPX_FILLED into RGB_U8. The source's first sample, blue, goes to BgrU8's red
// slot at index 2, which is RgbU8's blue slot.
constexpr auto unpackRgbDpxFilledToBgrU8 = unpackDpxFilled<Rgb, BgrU8>;
constexpr auto unpackRgbDpxFilledToRgbU10 = unpackDpxFilled<Rgb, RgbU10>;
constexpr auto unpackRgbDpxFilledToBgrU10 = unpackDpxFilled<Rgb, BgrU10>;
constexpr auto unpackRgbDpxFilledToRgbU16 = unpackDpxFilled<Rgb, RgbU16>;
// For the RGB_U16, BGRA_U16, BGRA_F32 and ARGB outputs, BGR sources get their own instance with
// order Bgr instead of a reversed layout.
constexpr auto unpackBgrDpxFilledToRgbU16 = unpackDpxFilled<Bgr, RgbU16>;
constexpr auto unpackRgbDpxFilledToRgbaU8 = unpackDpxFilled<Rgb, RgbaU8>;
constexpr auto unpackRgbDpxFilledToBgraU8 = unpackDpxFilled<Rgb, BgraU8>;
constexpr auto unpackRgbDpxFilledToBgraU16 = unpackDpxFilled<Rgb, BgraU16>;
constexpr auto unpackBgrDpxFilledToBgraU16 = unpackDpxFilled<Bgr, BgraU16>;
constexpr auto unpackRgbDpxFilledToBgraF32 = unpackDpxFilled<Rgb, BgraF32>;
constexpr auto unpackBgrDpxFilledToBgraF32 = unpackDpxFilled<Bgr, BgraF32>;
constexpr auto unpackRgbDpxFilledToArgbU8 = unpackDpxFilled<Rgb, ArgbU8>;
constexpr auto unpackBgrDpxFilledToArgbU8 = unpackDpxFilled<Bgr, ArgbU8>;
constexpr auto unpackRgbDpxFilledToArgbU15plus1 = unpackDpxFilled<Rgb, ArgbU15plus1>;
constexpr auto unpackBgrDpxFilledToArgbU15plus1 = unpackDpxFilled<Bgr, ArgbU15plus1>;

constexpr auto unpackRgbDpxPackedToRgbU8 = unpackDpxPacked<Rgb, RgbU8>;
constexpr auto unpackRgbDpxPackedToBgrU8 = unpackDpxPacked<Rgb, BgrU8>;
constexpr auto unpackRgbDpxPackedToRgbU12 = unpackDpxPacked<Rgb, RgbU12>;
constexpr auto unpackRgbDpxPackedToBgrU12 = unpackDpxPacked<Rgb, BgrU12>;
constexpr auto unpackRgbDpxPackedToRgbaU8 = unpackDpxPacked<Rgb, RgbaU8>;
constexpr auto unpackRgbDpxPackedToBgraU8 = unpackDpxPacked<Rgb, BgraU8>;
constexpr auto unpackRgbDpxPackedToBgraU16 = unpackDpxPacked<Rgb, BgraU16>;
constexpr auto unpackBgrDpxPackedToBgraU16 = unpackDpxPacked<Bgr, BgraU16>;
constexpr auto unpackRgbDpxPackedToBgraF32 = unpackDpxPacked<Rgb, BgraF32>;
constexpr auto unpackBgrDpxPackedToBgraF32 = unpackDpxPacked<Bgr, BgraF32>;
constexpr auto unpackRgbDpxPackedToArgbU8 = unpackDpxPacked<Rgb, ArgbU8>;
constexpr auto unpackBgrDpxPackedToArgbU8 = unpackDpxPacked<Bgr, ArgbU8>;
constexpr auto unpackRgbDpxPackedToArgbU15plus1 = unpackDpxPacked<Rgb, ArgbU15plus1>;
constexpr auto unpackBgrDpxPackedToArgbU15plus1 = unpackDpxPacked<Bgr, ArgbU15plus1>;

constexpr auto unpackRgbSmpte2110ToRgbU8 = unpackSmpte2110<Rgb, RgbU8>;
constexpr auto unpackRgbSmpte2110ToBgrU8 = unpackSmpte2110<Rgb, BgrU8>;
constexpr auto unpackRgbSmpte2110ToRgbU12 = unpackSmpte2110<Rgb, RgbU12>;
constexpr auto unpackRgbSmpte2110ToBgrU12 = unpackSmpte2110<Rgb, BgrU12>;
constexpr auto unpackRgbSmpte2110ToRgbU16 = unpackSmpte2110<Rgb, RgbU16>;
constexpr auto unpackBgrSmpte2110ToRgbU16 = unpackSmpte2110<Bgr, RgbU16>;
constexpr auto unpackRgbSmpte2110ToBgraU8 = unpackSmpte2110<Rgb, BgraU8>;
constexpr auto unpackBgrSmpte2110ToBgraU8 = unpackSmpte2110<Bgr, BgraU8>;
constexpr auto unpackRgbSmpte2110ToBgraU16 = unpackSmpte2110<Rgb, BgraU16>;
constexpr auto unpackBgrSmpte2110ToBgraU16 = unpackSmpte2110<Bgr, BgraU16>;
constexpr auto unpackRgbSmpte2110ToBgraF32 = unpackSmpte2110<Rgb, BgraF32>;
constexpr auto unpackBgrSmpte2110ToBgraF32 = unpackSmpte2110<Bgr, BgraF32>;
constexpr auto unpackRgbSmpte2110ToArgbU8 = unpackSmpte2110<Rgb, ArgbU8>;
constexpr auto unpackBgrSmpte2110ToArgbU8 = unpackSmpte2110<Bgr, ArgbU8>;
constexpr auto unpackRgbSmpte2110ToArgbU15plus1 = unpackSmpte2110<Rgb, ArgbU15plus1>;
constexpr auto unpackBgrSmpte2110ToArgbU15plus1 = unpackSmpte2110<Bgr, ArgbU15plus1>;

}  // namespace

// Built once on the first call as a function-local static and kept for the rest of the program.
// BGR rows point at RGB- functions with the reversed layout, e.g. (BGRA_U8, BGR_DPX_FILLED) uses
// the RGB-to-RGBA function, so blue lands where RGBA keeps red.
const PackedToFullTable& UnpackingTable() {
    using F = FrameFormat;
    // Rows are (destination, source) -> conversion, grouped by source.
    static const PackedToFullTable table{
        {{F::RGB_U8(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToRgbU8},
        {{F::BGR_U8(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToBgrU8},
        {{F::RGB_U10(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToRgbU10},
        {{F::BGR_U10(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToBgrU10},
        {{F::RGB_U16(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToRgbU16},
        {{F::RGBA_U8(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToRgbaU8},
        {{F::BGRA_U8(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToBgraU8},
        {{F::BGRA_U16(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToBgraU16},
        {{F::BGRA_F32(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToBgraF32},
        {{F::ARGB_U8(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToArgbU8},
        {{F::ARGB_U15plus1(), F::RGB_DPX_FILLED()}, unpackRgbDpxFilledToArgbU15plus1},

        {{F::RGB_U8(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToBgrU8},
        {{F::BGR_U8(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToRgbU8},
        {{F::RGB_U10(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToBgrU10},
        {{F::BGR_U10(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToRgbU10},
        {{F::RGB_U16(), F::BGR_DPX_FILLED()}, unpackBgrDpxFilledToRgbU16},
        {{F::RGBA_U8(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToBgraU8},
        {{F::BGRA_U8(), F::BGR_DPX_FILLED()}, unpackRgbDpxFilledToRgbaU8},
        {{F::BGRA_U16(), F::BGR_DPX_FILLED()}, unpackBgrDpxFilledToBgraU16},
        {{F::BGRA_F32(), F::BGR_DPX_FILLED()}, unpackBgrDpxFilledToBgraF32},
        {{F::ARGB_U8(), F::BGR_DPX_FILLED()}, unpackBgrDpxFilledToArgbU8},
        {{F::ARGB_U15plus1(), F::BGR_DPX_FILLED()}, unpackBgrDpxFilledToArgbU15plus1},

        {{F::RGB_U8(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToRgbU8},
        {{F::BGR_U8(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToBgrU8},
        {{F::RGB_U12(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToRgbU12},
        {{F::BGR_U12(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToBgrU12},
        {{F::RGBA_U8(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToRgbaU8},
        {{F::BGRA_U8(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToBgraU8},
        {{F::BGRA_U16(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToBgraU16},
        {{F::BGRA_F32(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToBgraF32},
        {{F::ARGB_U8(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToArgbU8},
        {{F::ARGB_U15plus1(), F::RGB_DPX_PACKED()}, unpackRgbDpxPackedToArgbU15plus1},

        {{F::RGB_U8(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToBgrU8},
        {{F::BGR_U8(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToRgbU8},
        {{F::RGB_U12(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToBgrU12},
        {{F::BGR_U12(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToRgbU12},
        {{F::RGBA_U8(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToBgraU8},
        {{F::BGRA_U8(), F::BGR_DPX_PACKED()}, unpackRgbDpxPackedToRgbaU8},
        {{F::BGRA_U16(), F::BGR_DPX_PACKED()}, unpackBgrDpxPackedToBgraU16},
        {{F::BGRA_F32(), F::BGR_DPX_PACKED()}, unpackBgrDpxPackedToBgraF32},
        {{F::ARGB_U8(), F::BGR_DPX_PACKED()}, unpackBgrDpxPackedToArgbU8},
        {{F::ARGB_U15plus1(), F::BGR_DPX_PACKED()}, unpackBgrDpxPackedToArgbU15plus1},

        {{F::RGB_U8(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToRgbU8},
        {{F::BGR_U8(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToBgrU8},
        {{F::RGB_U12(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToRgbU12},
        {{F::BGR_U12(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToBgrU12},
        {{F::RGB_U16(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToRgbU16},
        {{F::BGRA_U8(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToBgraU8},
        {{F::BGRA_U16(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToBgraU16},
        {{F::BGRA_F32(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToBgraF32},
        {{F::ARGB_U8(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToArgbU8},
        {{F::ARGB_U15plus1(), F::RGB_SMPTE_2110()}, unpackRgbSmpte2110ToArgbU15plus1},

        {{F::RGB_U8(), F::BGR_SMPTE_2110()}, unpackRgbSmpte2110ToBgrU8},
        {{F::BGR_U8(), F::BGR_SMPTE_2110()}, unpackRgbSmpte2110ToRgbU8},
        {{F::RGB_U12(), F::BGR_SMPTE_2110()}, unpackRgbSmpte2110ToBgrU12},
        {{F::BGR_U12(), F::BGR_SMPTE_2110()}, unpackRgbSmpte2110ToRgbU12},
        {{F::RGB_U16(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToRgbU16},
        {{F::BGRA_U8(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToBgraU8},
        {{F::BGRA_U16(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToBgraU16},
        {{F::BGRA_F32(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToBgraF32},
        {{F::ARGB_U8(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToArgbU8},
        {{F::ARGB_U15plus1(), F::BGR_SMPTE_2110()}, unpackBgrSmpte2110ToArgbU15plus1},
    };
    return table;
}

}  // namespace Framlith
