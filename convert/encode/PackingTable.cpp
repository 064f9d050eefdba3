/*
 * Builds the table that maps each pair of packed destination format and full-frame source format
 * to a conversion function for the DPX filled, DPX packed and SMPTE ST 2110 packings. Each
 * function is an encodeWith specialization, so the source layout, code order and block encoder are
 * fixed at compile time and nothing is chosen per block. That function allocates the packed frame,
 * checks both OpenCV element types (throwing std::runtime_error on a mismatch), then runs one
 * block encoder over every block row. Four-channel sources pack only the three channels
 * packedChannels selects, green in the middle, so their fourth channel is never written.
 */
#include "framlith/convert/encode/PackingTable.h"

#include "framlith/convert/encode/EncodeBlocks.h"
#include "framlith/convert/encode/PackingBlockOperations.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// DPX filled: one int32 element per pixel (blockColumns 1), so the output image holds one 32-bit
// word per source pixel and must have type CV_32S, or encodeBlocks throws. Codes are 10-bit: with
// a source full scale of 255, a sample of 128 gives 128 × 1023 / 255 ≈ 513.51, rounded half up to
// 514.
template <typename Layout, PackedOrder Order>
constexpr auto toDpxFilled = &encodeWith<Layout, std::int32_t, DpxFilledEncoder<Layout, Order>>;
// DPX packed: one 9-byte element per block of two pixels, since six 12-bit codes fill 72 bits;
// encodeBlockRow steps two pixels per element, so a 1920-pixel row is 960 elements, 8640 bytes.
// With a full scale of 255, a sample of 128 gives 128 × 4095 / 255 ≈ 2055.53, rounded to 2056.
template <typename Layout, PackedOrder Order>
constexpr auto toDpxPacked = &encodeWith<Layout, cv::Vec<std::uint8_t, 9>, DpxPackedEncoder<Layout, Order>>;
// Same 9-byte, two-pixel element and 12-bit codes as DPX packed; only the block type's Order,
// which lays the six codes into the nine bytes, differs between the two aliases.
template <typename Layout, PackedOrder Order>
constexpr auto toSmpte2110 = &encodeWith<Layout, cv::Vec<std::uint8_t, 9>, Smpte2110Encoder<Layout, Order>>;

// One function per source layout and code order: an RGB source keeps its order into an RGB-
// packing and reverses it into a BGR- one, and serves the BGR source of the same type the other
// way round.
constexpr auto packRgbU8ToRgbDpxFilled = toDpxFilled<RgbU8, PackedOrder::Rgb>;
constexpr auto packRgbU8ToBgrDpxFilled = toDpxFilled<RgbU8, PackedOrder::Bgr>;
// For scaled integer layouts PackedCodes looks codes up in a table built once per process, 256
// entries for an 8-bit sample; packsQuads admits only float and full-range 16-bit samples, so such
// a layout gets NoQuadRows, encodeLeading returns 0 and every block goes through encode.
constexpr auto packRgbU8ToRgbDpxPacked = toDpxPacked<RgbU8, PackedOrder::Rgb>;
constexpr auto packRgbU8ToBgrDpxPacked = toDpxPacked<RgbU8, PackedOrder::Bgr>;
constexpr auto packRgbU8ToRgbSmpte2110 = toSmpte2110<RgbU8, PackedOrder::Rgb>;
constexpr auto packRgbU8ToBgrSmpte2110 = toSmpte2110<RgbU8, PackedOrder::Bgr>;

// The 10-bit layout is paired only with the 10-bit DPX filled encoder, so code depth equals source
// depth and packedCode masks the sample rather than scaling it: 1023 stays 1023, and 2047 & 1023
// also gives 1023, dropping the bit above bit 9.
constexpr auto packRgbU10ToRgbDpxFilled = toDpxFilled<RgbU10, PackedOrder::Rgb>;
constexpr auto packRgbU10ToBgrDpxFilled = toDpxFilled<RgbU10, PackedOrder::Bgr>;

// The 12-bit layout is paired only with the two 12-bit pair encoders, so here too the sample is
// masked, not scaled: 4095 stays 4095.
constexpr auto packRgbU12ToRgbDpxPacked = toDpxPacked<RgbU12, PackedOrder::Rgb>;
constexpr auto packRgbU12ToBgrDpxPacked = toDpxPacked<RgbU12, PackedOrder::Bgr>;
constexpr auto packRgbU12ToRgbSmpte2110 = toSmpte2110<RgbU12, PackedOrder::Rgb>;
constexpr auto packRgbU12ToBgrSmpte2110 = toSmpte2110<RgbU12, PackedOrder::Bgr>;

// Only the BGR order of 16-bit three-channel sources is listed, so BgrU16 has both code orders of
// its own. A scaled 16-bit layout is tabulated with 65536 entries (128 KiB); if its full scale is
// 65535 it also gets the four-pixel group kernel, encodeLeading reports the blocks it wrote, and
// encodeBlockRow finishes the row with encode.
constexpr auto packBgrU16ToRgbDpxFilled = toDpxFilled<BgrU16, PackedOrder::Rgb>;
constexpr auto packBgrU16ToBgrDpxFilled = toDpxFilled<BgrU16, PackedOrder::Bgr>;
constexpr auto packBgrU16ToRgbDpxPacked = toDpxPacked<BgrU16, PackedOrder::Rgb>;
constexpr auto packBgrU16ToBgrDpxPacked = toDpxPacked<BgrU16, PackedOrder::Bgr>;
constexpr auto packBgrU16ToRgbSmpte2110 = toSmpte2110<BgrU16, PackedOrder::Rgb>;
constexpr auto packBgrU16ToBgrSmpte2110 = toSmpte2110<BgrU16, PackedOrder::Bgr>;

// Float layouts are never tabulated: PackedCodes scales two samples side by side, clamps them into
// the code range and rounds, a NaN giving 0; three-channel float sources also get the four-pixel
// group kernel.
constexpr auto packRgbF32ToRgbDpxFilled = toDpxFilled<RgbF32, PackedOrder::Rgb>;
constexpr auto packRgbF32ToBgrDpxFilled = toDpxFilled<RgbF32, PackedOrder::Bgr>;
constexpr auto packRgbF32ToRgbDpxPacked = toDpxPacked<RgbF32, PackedOrder::Rgb>;
constexpr auto packRgbF32ToBgrDpxPacked = toDpxPacked<RgbF32, PackedOrder::Bgr>;
constexpr auto packRgbF32ToRgbSmpte2110 = toSmpte2110<RgbF32, PackedOrder::Rgb>;
constexpr auto packRgbF32ToBgrSmpte2110 = toSmpte2110<RgbF32, PackedOrder::Bgr>;

// Four-channel layouts step Layout::channels samples per pixel, so in the pair encoders pixel 1
// starts four samples after pixel 0, while only three of each pixel's channels are read.
constexpr auto packBgraU8ToRgbDpxFilled = toDpxFilled<BgraU8, PackedOrder::Rgb>;
constexpr auto packBgraU8ToBgrDpxFilled = toDpxFilled<BgraU8, PackedOrder::Bgr>;
constexpr auto packBgraU8ToRgbDpxPacked = toDpxPacked<BgraU8, PackedOrder::Rgb>;
constexpr auto packBgraU8ToBgrDpxPacked = toDpxPacked<BgraU8, PackedOrder::Bgr>;
constexpr auto packBgraU8ToRgbSmpte2110 = toSmpte2110<BgraU8, PackedOrder::Rgb>;
constexpr auto packBgraU8ToBgrSmpte2110 = toSmpte2110<BgraU8, PackedOrder::Bgr>;

constexpr auto packBgraU16ToRgbDpxFilled = toDpxFilled<BgraU16, PackedOrder::Rgb>;
constexpr auto packBgraU16ToBgrDpxFilled = toDpxFilled<BgraU16, PackedOrder::Bgr>;
constexpr auto packBgraU16ToRgbDpxPacked = toDpxPacked<BgraU16, PackedOrder::Rgb>;
constexpr auto packBgraU16ToBgrDpxPacked = toDpxPacked<BgraU16, PackedOrder::Bgr>;
constexpr auto packBgraU16ToRgbSmpte2110 = toSmpte2110<BgraU16, PackedOrder::Rgb>;
constexpr auto packBgraU16ToBgrSmpte2110 = toSmpte2110<BgraU16, PackedOrder::Bgr>;

constexpr auto packBgraF32ToRgbDpxFilled = toDpxFilled<BgraF32, PackedOrder::Rgb>;
constexpr auto packBgraF32ToBgrDpxFilled = toDpxFilled<BgraF32, PackedOrder::Bgr>;
constexpr auto packBgraF32ToRgbDpxPacked = toDpxPacked<BgraF32, PackedOrder::Rgb>;
constexpr auto packBgraF32ToBgrDpxPacked = toDpxPacked<BgraF32, PackedOrder::Bgr>;
constexpr auto packBgraF32ToRgbSmpte2110 = toSmpte2110<BgraF32, PackedOrder::Rgb>;
constexpr auto packBgraF32ToBgrSmpte2110 = toSmpte2110<BgraF32, PackedOrder::Bgr>;

constexpr auto packArgbU8ToRgbDpxFilled = toDpxFilled<ArgbU8, PackedOrder::Rgb>;
constexpr auto packArgbU8ToBgrDpxFilled = toDpxFilled<ArgbU8, PackedOrder::Bgr>;
constexpr auto packArgbU8ToRgbDpxPacked = toDpxPacked<ArgbU8, PackedOrder::Rgb>;
constexpr auto packArgbU8ToBgrDpxPacked = toDpxPacked<ArgbU8, PackedOrder::Bgr>;
constexpr auto packArgbU8ToRgbSmpte2110 = toSmpte2110<ArgbU8, PackedOrder::Rgb>;
constexpr auto packArgbU8ToBgrSmpte2110 = toSmpte2110<ArgbU8, PackedOrder::Bgr>;

// No other source format shares this layout, so it takes both code orders from its own functions.
constexpr auto packArgbU15plus1ToRgbDpxFilled = toDpxFilled<ArgbU15plus1, PackedOrder::Rgb>;
constexpr auto packArgbU15plus1ToBgrDpxFilled = toDpxFilled<ArgbU15plus1, PackedOrder::Bgr>;
constexpr auto packArgbU15plus1ToRgbDpxPacked = toDpxPacked<ArgbU15plus1, PackedOrder::Rgb>;
constexpr auto packArgbU15plus1ToBgrDpxPacked = toDpxPacked<ArgbU15plus1, PackedOrder::Bgr>;
constexpr auto packArgbU15plus1ToRgbSmpte2110 = toSmpte2110<ArgbU15plus1, PackedOrder::Rgb>;
constexpr auto packArgbU15plus1ToBgrSmpte2110 = toSmpte2110<ArgbU15plus1, PackedOrder::Bgr>;

}  // namespace

// A function-local static, which C++ initializes once even when first calls race; every later call
// returns the same object, so a caller may keep the reference.
const FullToPackedTable& PackingTable() {
    // 72 entries keyed by {destination, source}. A BGR source reuses the RGB layout's function of
    // the opposite order: BGR_U8 into RGB_DPX_FILLED runs packRgbU8ToBgrDpxFilled, whose reversed
    // channel order turns the BGR pixel back into R, G, B codes.
    static const FullToPackedTable table{
        // destination                     source                           conversion function
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::RGB_U8()},         packRgbU8ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::RGB_U8()},         packRgbU8ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::RGB_U8()},         packRgbU8ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::RGB_U8()},         packRgbU8ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::RGB_U8()},         packRgbU8ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::RGB_U8()},         packRgbU8ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGR_U8()},         packRgbU8ToBgrDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGR_U8()},         packRgbU8ToRgbDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGR_U8()},         packRgbU8ToBgrDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGR_U8()},         packRgbU8ToRgbDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGR_U8()},         packRgbU8ToBgrSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGR_U8()},         packRgbU8ToRgbSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::RGB_U10()},        packRgbU10ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::RGB_U10()},        packRgbU10ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGR_U10()},        packRgbU10ToBgrDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGR_U10()},        packRgbU10ToRgbDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::RGB_U12()},        packRgbU12ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::RGB_U12()},        packRgbU12ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::RGB_U12()},        packRgbU12ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::RGB_U12()},        packRgbU12ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGR_U12()},        packRgbU12ToBgrDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGR_U12()},        packRgbU12ToRgbDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGR_U12()},        packRgbU12ToBgrSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGR_U12()},        packRgbU12ToRgbSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGR_U16()},        packBgrU16ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGR_U16()},        packBgrU16ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGR_U16()},        packBgrU16ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGR_U16()},        packBgrU16ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGR_U16()},        packBgrU16ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGR_U16()},        packBgrU16ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::RGB_F32()},        packRgbF32ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::RGB_F32()},        packRgbF32ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::RGB_F32()},        packRgbF32ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::RGB_F32()},        packRgbF32ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::RGB_F32()},        packRgbF32ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::RGB_F32()},        packRgbF32ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGR_F32()},        packRgbF32ToBgrDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGR_F32()},        packRgbF32ToRgbDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGR_F32()},        packRgbF32ToBgrDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGR_F32()},        packRgbF32ToRgbDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGR_F32()},        packRgbF32ToBgrSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGR_F32()},        packRgbF32ToRgbSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGRA_U8()},        packBgraU8ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGRA_U8()},        packBgraU8ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGRA_U8()},        packBgraU8ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGRA_U8()},        packBgraU8ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGRA_U8()},        packBgraU8ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGRA_U8()},        packBgraU8ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGRA_U16()},       packBgraU16ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGRA_U16()},       packBgraU16ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGRA_U16()},       packBgraU16ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGRA_U16()},       packBgraU16ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGRA_U16()},       packBgraU16ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGRA_U16()},       packBgraU16ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGRA_F32()},       packBgraF32ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::BGRA_F32()},       packBgraF32ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::BGRA_F32()},       packBgraF32ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::BGRA_F32()},       packBgraF32ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGRA_F32()},       packBgraF32ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGRA_F32()},       packBgraF32ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::ARGB_U8()},        packArgbU8ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::ARGB_U8()},        packArgbU8ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::ARGB_U8()},        packArgbU8ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::ARGB_U8()},        packArgbU8ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::ARGB_U8()},        packArgbU8ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::ARGB_U8()},        packArgbU8ToBgrSmpte2110},
        {{FrameFormat::RGB_DPX_FILLED(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToRgbDpxFilled},
        {{FrameFormat::BGR_DPX_FILLED(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToBgrDpxFilled},
        {{FrameFormat::RGB_DPX_PACKED(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToRgbDpxPacked},
        {{FrameFormat::BGR_DPX_PACKED(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToBgrDpxPacked},
        {{FrameFormat::RGB_SMPTE_2110(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToRgbSmpte2110},
        {{FrameFormat::BGR_SMPTE_2110(), FrameFormat::ARGB_U15plus1()},  packArgbU15plus1ToBgrSmpte2110},
    };
    return table;
}

}  // namespace Framlith
