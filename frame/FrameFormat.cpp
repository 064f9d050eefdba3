/*
 * Gives each format enum a printable name and gives each channel type a full-scale sample value,
 * from tables indexed by the enum's number. It also builds the named FrameFormat constants.
 * Equality and ordering compare a tuple of colourspace, channel type, bytes and values per block,
 * and block rows and columns, then the channel-format string. Two formats with the same packing
 * but different channel orders therefore stay distinct keys in ordered maps such as the converter
 * tables.
 */
#include "framlith/frame/FrameFormat.h"

#include <array>
#include <tuple>

namespace Tolvane {

namespace {

// Indexed by the numeric value of Colourspace, so the order must match the enum's values 0 to 5.
constexpr std::array<const char*, 6> colourspaceNames{
    "RGB", "RGBA", "YCbCr_ITU_T871", "YCbCrA_ITU_T871", "YCoCg", "YCoCgA"};

struct ChannelTypeInfo {
    const char* name;
    double fullScale;
};

// Indexed by ChannelType's value. fullScale is the sample that stands for 1.0, for example 1023
// for a 10-bit code, and 1.0 for floats.
constexpr std::array<ChannelTypeInfo, 6> channelTypes{{
    {"U8", 255.0},
    {"U10", 1023.0},
    {"U12", 4095.0},
    {"U15plus1", 32768.0},  // 2^15, not 32767
    {"U16", 65535.0},
    {"F32", 1.0},
}};

// Shared by the named formats, so that each is one line: bytes and values per block, with the
// block's rows and columns.
FrameFormat make(Colourspace colourspace, ChannelType type, std::uint32_t bytes, std::uint32_t values,
                 BlockSize block, const char* channelFormat) {
    return FrameFormat{colourspace, type, PixelPacking(bytes, values, block), channelFormat};
}

// Block sizes are given as rows by columns: pair is one row of two pixels, quad two by two, dxt
// four by four.
constexpr BlockSize pixel{1, 1};
constexpr BlockSize pair{1, 2};
constexpr BlockSize quad{2, 2};
constexpr BlockSize dxt{4, 4};

using CS = Colourspace;
using CT = ChannelType;

// Puts every numeric field of a format into one tuple, so comparison is lexicographic with
// colourspace first.
auto key(const FrameFormat& f) {
    return std::make_tuple(static_cast<std::uint32_t>(f.colourspace), static_cast<std::uint32_t>(f.channelType),
                           f.packing.bytesPerBlock().value(), f.packing.valuesPerBlock().value(),
                           f.packing.blockRows(), f.packing.blockColumns());
}

}  // namespace

std::string toString(Colourspace colourspace) {
    const auto index = static_cast<std::uint32_t>(colourspace);
    if (index < colourspaceNames.size())
        return colourspaceNames[index];
    // An out-of-range value gets a readable name with its number instead of an out-of-bounds read.
    return "(Unknown Colourspace " + std::to_string(index) + ")";
}

std::string toString(ChannelType channelType) {
    const auto index = static_cast<std::uint32_t>(channelType);
    if (index < channelTypes.size())
        return channelTypes[index].name;
    return "(Unknown ChannelType " + std::to_string(index) + ")";
}

double fullScaleValue(ChannelType channelType) {
    const auto index = static_cast<std::uint32_t>(channelType);
    // Unknown types give 0.0 rather than throwing.
    return index < channelTypes.size() ? channelTypes[index].fullScale : 0.0;
}

std::string toString(const FrameFormat& format) {
    // Example: BGR_U8 prints as RGB_U8_BGR, since its colourspace is RGB and its channel format is
    // BGR.
    return toString(format.colourspace) + "_" + toString(format.channelType) + "_" + format.channelFormat;
}

bool FrameFormat::operator==(const FrameFormat& other) const {
    return key(*this) == key(other) && channelFormat == other.channelFormat;
}

bool FrameFormat::operator<(const FrameFormat& other) const {
    const auto a = key(*this);
    const auto b = key(other);
    // The string decides only when every numeric field ties, which matches operator== and keeps
    // the ordering strict.
    if (a != b)
        return a < b;
    return channelFormat < other.channelFormat;
}

// clang-format off
FrameFormat FrameFormat::ARGB_U15plus1()  { return make(CS::RGBA, CT::U15plus1, 8, 4, pixel, "ARGB"); }
FrameFormat FrameFormat::ARGB_U8()        { return make(CS::RGBA, CT::U8, 4, 4, pixel, "ARGB"); }
FrameFormat FrameFormat::BGRA_F32()       { return make(CS::RGBA, CT::F32, 16, 4, pixel, "BGRA"); }
FrameFormat FrameFormat::BGRA_U16()       { return make(CS::RGBA, CT::U16, 8, 4, pixel, "BGRA"); }
FrameFormat FrameFormat::BGRA_U8()        { return make(CS::RGBA, CT::U8, 4, 4, pixel, "BGRA"); }
FrameFormat FrameFormat::BGR_F32()        { return make(CS::RGB, CT::F32, 12, 3, pixel, "BGR"); }
FrameFormat FrameFormat::BGR_U10()        { return make(CS::RGB, CT::U10, 6, 3, pixel, "BGR"); }
FrameFormat FrameFormat::BGR_U12()        { return make(CS::RGB, CT::U12, 6, 3, pixel, "BGR"); }
FrameFormat FrameFormat::BGR_U16()        { return make(CS::RGB, CT::U16, 6, 3, pixel, "BGR"); }
FrameFormat FrameFormat::BGR_U8()         { return make(CS::RGB, CT::U8, 3, 3, pixel, "BGR"); }
FrameFormat FrameFormat::RGBA_U8()        { return make(CS::RGBA, CT::U8, 4, 4, pixel, "RGBA"); }
FrameFormat FrameFormat::RGB_F32()        { return make(CS::RGB, CT::F32, 12, 3, pixel, "RGB"); }
FrameFormat FrameFormat::RGB_U10()        { return make(CS::RGB, CT::U10, 6, 3, pixel, "RGB"); }
FrameFormat FrameFormat::RGB_U12()        { return make(CS::RGB, CT::U12, 6, 3, pixel, "RGB"); }
FrameFormat FrameFormat::RGB_U15plus1()   { return make(CS::RGB, CT::U15plus1, 6, 3, pixel, "RGB"); }
FrameFormat FrameFormat::RGB_U16()        { return make(CS::RGB, CT::U16, 6, 3, pixel, "RGB"); }
FrameFormat FrameFormat::RGB_U8()         { return make(CS::RGB, CT::U8, 3, 3, pixel, "RGB"); }
FrameFormat FrameFormat::CoCgAY_U8()      { return make(CS::YCoCgA, CT::U8, 4, 4, pixel, "CoCgAY"); }
FrameFormat FrameFormat::BGR_DPX_FILLED() { return make(CS::RGB, CT::U10, 4, 3, pixel, "BGR-DPX-FILLED"); }
FrameFormat FrameFormat::RGB_DPX_FILLED() { return make(CS::RGB, CT::U10, 4, 3, pixel, "RGB-DPX-FILLED"); }
// A pair block: nine bytes carry six 12-bit values, two pixels of three channels, or 72 bits.
FrameFormat FrameFormat::BGR_DPX_PACKED() { return make(CS::RGB, CT::U12, 9, 6, pair, "BGR-DPX-PACKED"); }
FrameFormat FrameFormat::RGB_DPX_PACKED() { return make(CS::RGB, CT::U12, 9, 6, pair, "RGB-DPX-PACKED"); }
FrameFormat FrameFormat::BGR_SMPTE_2110() { return make(CS::RGB, CT::U12, 9, 6, pair, "BGR-SMPTE-2110"); }
FrameFormat FrameFormat::RGB_SMPTE_2110() { return make(CS::RGB, CT::U12, 9, 6, pair, "RGB-SMPTE-2110"); }
// Each DXT block covers four by four pixels: 48 values is 16 pixels of three channels, packed into
// 8 bytes for DXT1 and 16 for DXT5.
FrameFormat FrameFormat::RGB_DXT1()       { return make(CS::RGB, CT::U8, 8, 48, dxt, "RGB-DXT1"); }
FrameFormat FrameFormat::YCoCg_DXT5()     { return make(CS::YCoCg, CT::U8, 16, 48, dxt, "YCoCg-DXT5"); }
FrameFormat FrameFormat::YUYV_422()       { return make(CS::YCbCr_ITU_T871, CT::U8, 4, 4, pair, "YUYV-422"); }
// Five bytes carry four 10-bit values, forty bits, for a pair of pixels.
FrameFormat FrameFormat::YCbCr422_U10()   { return make(CS::YCbCr_ITU_T871, CT::U10, 5, 4, pair, "9QX-422"); }
FrameFormat FrameFormat::YCbCr420_U8()    { return make(CS::YCbCr_ITU_T871, CT::U8, 6, 6, quad, "9QX-420"); }
FrameFormat FrameFormat::YCbCrA4224_U12() { return make(CS::YCbCrA_ITU_T871, CT::U12, 8, 6, pair, "9QX-4224-HYBRID"); }
// clang-format on

}  // namespace Tolvane

namespace Framlith {

std::string libraryVersion() {
    // Built from three constants with a Beta suffix.
    constexpr int major = 0, minor = 1, patch = 31;
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + " Beta";
}

}  // namespace Framlith
