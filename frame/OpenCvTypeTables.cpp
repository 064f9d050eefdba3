/*
 * Maps frame formats to OpenCV matrix types in two tables built once, on first call. In the full
 * table one element is one pixel. In the packed table one element holds one block's bytes:
 * CV_8UC(9) is nine bytes, and CV_32SC2 is eight. ImageFrame's constructors look types up here and
 * throw for any format that is not listed. Formats that differ only in channel order, such as
 * RGB_U8 and BGR_U8, share a type, because the order does not change the matrix layout.
 */
#include "framlith/frame/ImageFrame.h"

namespace Tolvane {

namespace {

using CS = Colourspace;
using CT = ChannelType;
using F = FrameFormat;

// A one-pixel-per-block format that has no preset: colourspace, type, bytes and values per pixel, order.
FrameFormat pixelFormat(Colourspace colourspace, ChannelType type, std::uint32_t bytes, std::uint32_t values,
                        const char* channelFormat) {
    // A 1x1 block makes each block one pixel, as full frames need. The byte count in these entries
    // matches the OpenCV element size, for example 8 for CV_16UC4 (four 2-byte channels). The
    // channel order string keeps entries such as RGBA and BGRA apart when they share every other
    // field.
    return FrameFormat{colourspace, type, PixelPacking(bytes, values, BlockSize{1, 1}), channelFormat};
}

}  // namespace

// One matrix element per pixel, one channel per colour channel.
const OpenCvTypeTable& fullFrameOpenCvTypes() {
    // clang-format off
    static const OpenCvTypeTable table{
        {F::RGB_U8(),        CV_8UC3},
        {F::BGR_U8(),        CV_8UC3},
        {F::RGB_U10(),       CV_16UC3},
        {F::BGR_U10(),       CV_16UC3},
        {F::RGB_U12(),       CV_16UC3},
        {F::BGR_U12(),       CV_16UC3},
        {F::RGB_U15plus1(),  CV_16UC3},
        {pixelFormat(CS::RGB,  CT::U15plus1, 6,  3, "BGR"),  CV_16UC3},
        {F::RGB_U16(),       CV_16UC3},
        {F::BGR_U16(),       CV_16UC3},
        {F::RGB_F32(),       CV_32FC3},
        {F::BGR_F32(),       CV_32FC3},
        {F::RGBA_U8(),       CV_8UC4},
        {F::BGRA_U8(),       CV_8UC4},
        {F::ARGB_U8(),       CV_8UC4},
        {pixelFormat(CS::RGBA, CT::U10,      8,  4, "RGBA"), CV_16UC4},
        {pixelFormat(CS::RGBA, CT::U10,      8,  4, "BGRA"), CV_16UC4},
        {pixelFormat(CS::RGBA, CT::U12,      8,  4, "RGBA"), CV_16UC4},
        {pixelFormat(CS::RGBA, CT::U12,      8,  4, "BGRA"), CV_16UC4},
        {F::ARGB_U15plus1(), CV_16UC4},
        {F::BGRA_U16(),      CV_16UC4},
        {pixelFormat(CS::RGBA, CT::F32,      16, 4, "RGBA"), CV_32FC4},
        {F::BGRA_F32(),      CV_32FC4},
        {pixelFormat(CS::YCbCr_ITU_T871, CT::U8,  3,  3, "YCbCr"), CV_8UC3},
        {pixelFormat(CS::YCbCr_ITU_T871, CT::F32, 12, 3, "YCbCr"), CV_32FC3},
        {pixelFormat(CS::YCbCr_ITU_T871, CT::U8,  3,  3, "YCrCb"), CV_8UC3},
        {F::CoCgAY_U8(),     CV_8UC4},
    };
    // clang-format on
    return table;
}

// One matrix element per packing block, holding the block's bytes.
const OpenCvTypeTable& packedFrameOpenCvTypes() {
    // clang-format off
    static const OpenCvTypeTable table{
        {F::RGB_DPX_FILLED(), CV_32SC1},     // one 32-bit word
        {F::BGR_DPX_FILLED(), CV_32SC1},
        {F::RGB_DPX_PACKED(), CV_8UC(9)},    // nine bytes
        {F::BGR_DPX_PACKED(), CV_8UC(9)},
        {F::RGB_SMPTE_2110(), CV_8UC(9)},
        {F::BGR_SMPTE_2110(), CV_8UC(9)},
        {F::RGB_DXT1(),       CV_8UC(8)},
        {F::YUYV_422(),       CV_8UC4},
        {F::YCbCr422_U10(),   CV_8UC(5)},
        {F::YCbCrA4224_U12(), CV_32SC2},     // two 32-bit words
        {F::YCbCr420_U8(),    CV_8UC(6)},
        {F::YCoCg_DXT5(),     CV_8UC(16)},
    };
    // clang-format on
    return table;
}

// True exactly when FullFrame's constructors find a type for the format instead of throwing from
// openCvTypeFor.
bool isFullFrameFormat(const FrameFormat& format) {
    return fullFrameOpenCvTypes().count(format) != 0;
}

// The same test against the packed table, matching what PackedFrame's constructors accept.
bool isPackedFrameFormat(const FrameFormat& format) {
    return packedFrameOpenCvTypes().count(format) != 0;
}

}  // namespace Tolvane
