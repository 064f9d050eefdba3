/*
 * Binds each listed pair of destination and source frame formats to a conversion function and
 * serves the pairs as one lookup table. Every function is encodeWith instantiated with a source
 * layout, a packed block element and one of the block encoders from YCbCrBlockEncoders.h. The
 * per-block arithmetic therefore lives in the encoders, and this file only chooses which
 * combinations exist. The table is built on the first call, and every later call returns the same
 * object.
 */
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"

#include "framlith/convert/encode/EncodeBlocks.h"
#include "framlith/convert/encode/YCbCrBlockEncoders.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

// The block element is four bytes, the size of a Yuyv422Block: two luma bytes and two chroma bytes
// for each pair of pixels.
template <typename Layout>
constexpr auto toYuyv422 = &encodeWith<Layout, cv::Vec4b, Yuyv422Encoder<Layout>>;
// Five bytes hold the four 10-bit codes of a pair: 4 x 10 = 40 bits.
template <typename Layout>
constexpr auto toYCbCr422U10 = &encodeWith<Layout, cv::Vec<std::uint8_t, 5>, YCbCr422U10Encoder<Layout>>;
// Six bytes hold two chroma bytes and four luma bytes for a 2 x 2 block, whose encoder reads the
// second row through the row step.
template <typename Layout>
constexpr auto toYCbCr420U8 = &encodeWith<Layout, cv::Vec<std::uint8_t, 6>, YCbCr420U8Encoder<Layout>>;
// Two 32-bit ints give 64 bits: two 10-bit chroma, two 12-bit luma and two 10-bit alpha codes, 20
// + 24 + 20.
template <typename Layout>
constexpr auto toYCbCrA4224U12 = &encodeWith<Layout, cv::Vec2i, YCbCrA4224U12Encoder<Layout>>;

// There is one pointer per destination and source pair, and the layout argument alone decides how
// that source's samples are read.
constexpr auto convertRgbU8ToYuyv422 = toYuyv422<RgbU8>;
constexpr auto convertBgrU8ToYuyv422 = toYuyv422<BgrU8>;
constexpr auto convertBgrU16ToYuyv422 = toYuyv422<BgrU16>;
constexpr auto convertBgrF32ToYuyv422 = toYuyv422<BgrF32>;
constexpr auto convertBgraU8ToYuyv422 = toYuyv422<BgraU8>;
constexpr auto convertBgraU16ToYuyv422 = toYuyv422<BgraU16>;
constexpr auto convertBgraF32ToYuyv422 = toYuyv422<BgraF32>;
constexpr auto convertArgbU8ToYuyv422 = toYuyv422<ArgbU8>;
constexpr auto convertArgbU15plus1ToYuyv422 = toYuyv422<ArgbU15plus1>;

constexpr auto convertRgbU15plus1ToYCbCr422U10 = toYCbCr422U10<RgbU15plus1>;
constexpr auto convertBgrU16ToYCbCr422U10 = toYCbCr422U10<BgrU16>;
constexpr auto convertBgrF32ToYCbCr422U10 = toYCbCr422U10<BgrF32>;
constexpr auto convertBgraU8ToYCbCr422U10 = toYCbCr422U10<BgraU8>;
constexpr auto convertBgraU16ToYCbCr422U10 = toYCbCr422U10<BgraU16>;
constexpr auto convertBgraF32ToYCbCr422U10 = toYCbCr422U10<BgraF32>;
constexpr auto convertArgbU8ToYCbCr422U10 = toYCbCr422U10<ArgbU8>;
constexpr auto convertArgbU15plus1ToYCbCr422U10 = toYCbCr422U10<ArgbU15plus1>;

constexpr auto convertRgbU8ToYCbCr420U8 = toYCbCr420U8<RgbU8>;
constexpr auto convertBgrU8ToYCbCr420U8 = toYCbCr420U8<BgrU8>;
constexpr auto convertBgrU16ToYCbCr420U8 = toYCbCr420U8<BgrU16>;
constexpr auto convertBgrF32ToYCbCr420U8 = toYCbCr420U8<BgrF32>;
constexpr auto convertBgraU8ToYCbCr420U8 = toYCbCr420U8<BgraU8>;
constexpr auto convertBgraU16ToYCbCr420U8 = toYCbCr420U8<BgraU16>;
constexpr auto convertBgraF32ToYCbCr420U8 = toYCbCr420U8<BgraF32>;

// The encoder reads Layout::alpha for its alpha codes, so only a source with an alpha channel can
// feed this format, and BGRA_F32 is the one listed.
constexpr auto convertBgraF32ToYCbCrA4224U12 = toYCbCrA4224U12<BgraF32>;

}  // namespace

const FullToPackedTable& RGBtoYCbCr42xTable() {
    // As a function-local static it is initialised once, on the first call, and C++11 makes that
    // initialisation thread-safe; a pair not listed here has no entry in this table.
    static const FullToPackedTable table{
        // destination                    source                          conversion function
        {{FrameFormat::YUYV_422(),       FrameFormat::RGB_U8()},         convertRgbU8ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGR_U8()},         convertBgrU8ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGR_U16()},        convertBgrU16ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGR_F32()},        convertBgrF32ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGRA_U8()},        convertBgraU8ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGRA_U16()},       convertBgraU16ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::BGRA_F32()},       convertBgraF32ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::ARGB_U8()},        convertArgbU8ToYuyv422},
        {{FrameFormat::YUYV_422(),       FrameFormat::ARGB_U15plus1()},  convertArgbU15plus1ToYuyv422},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::RGB_U15plus1()},   convertRgbU15plus1ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::BGR_U16()},        convertBgrU16ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::BGR_F32()},        convertBgrF32ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::BGRA_U8()},        convertBgraU8ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::BGRA_U16()},       convertBgraU16ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::BGRA_F32()},       convertBgraF32ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::ARGB_U8()},        convertArgbU8ToYCbCr422U10},
        {{FrameFormat::YCbCr422_U10(),   FrameFormat::ARGB_U15plus1()},  convertArgbU15plus1ToYCbCr422U10},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::RGB_U8()},         convertRgbU8ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGR_U8()},         convertBgrU8ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGR_U16()},        convertBgrU16ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGR_F32()},        convertBgrF32ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGRA_U8()},        convertBgraU8ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGRA_U16()},       convertBgraU16ToYCbCr420U8},
        {{FrameFormat::YCbCr420_U8(),    FrameFormat::BGRA_F32()},       convertBgraF32ToYCbCr420U8},
        {{FrameFormat::YCbCrA4224_U12(), FrameFormat::BGRA_F32()},       convertBgraF32ToYCbCrA4224U12},
    };
    return table;
}

}  // namespace Framlith
