/*
 * Maps the numeric format codes of a file header to frame formats and answers look-ups by code.
 * The table and the look-up share one function-local static map, built on first use and read-only
 * afterwards, so a look-up never sees it half built and the pointers it hands out stay valid for
 * the rest of the program.
 */
#include "framlith/mediafile/MediaHeaderFormatTable.h"

#include <cstdio>

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

MediaHeaderFormats buildTable() {
    return {
        {0x200, FrameFormat::RGB_U8()},
        {0x202, FrameFormat::BGR_U8()},
        {0x204, FrameFormat::RGBA_U8()},
        {0x206, FrameFormat::BGRA_U8()},
        {0x1200, FrameFormat::RGB_DPX_FILLED()},
        {0x1202, FrameFormat::BGR_DPX_FILLED()},
        {0x10200, FrameFormat::RGB_SMPTE_2110()},
        {0x10202, FrameFormat::BGR_SMPTE_2110()},
        {0x8, FrameFormat::YUYV_422()},
        {0x1108, FrameFormat::YCbCr422_U10()},
        {0x1100C, FrameFormat::YCbCrA4224_U12()},
        {0x40, FrameFormat::YCbCr420_U8()},
        {0x20000000, FrameFormat::YCoCg_DXT5()},
    };
}

}  // namespace

const MediaHeaderFormats& mediaHeaderFormatTable() {
    static const MediaHeaderFormats table = buildTable();
    return table;
}

const FrameFormat* findMediaHeaderFormat(std::uint32_t code) {
    const auto& table = mediaHeaderFormatTable();
    const auto found = table.find(code);
    // The address is that of the map's own entry, not a copy, so it lives as long as the static
    // table.
    return found == table.end() ? nullptr : &found->second;
}

std::string formatCodeText(std::uint32_t code) {
    char text[16];
    // Sixteen chars hold any 32-bit code: at most eight digits and the terminator. For example,
    // 0x8 prints as 0008, while 0x20000000 keeps all eight digits.
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(code));
    return text;
}

}  // namespace Framlith
