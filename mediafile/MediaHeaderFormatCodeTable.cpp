#include "mediafile/MediaHeaderFormatCodeTable.h"

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

MediaHeaderFormatCodes buildTable() {
    return {
        {FrameFormat::RGB_U8(), 0x200},
        {FrameFormat::BGR_U8(), 0x202},
        {FrameFormat::RGBA_U8(), 0x204},
        {FrameFormat::BGRA_U8(), 0x206},
        {FrameFormat::RGB_DPX_FILLED(), 0x1200},
        {FrameFormat::BGR_DPX_FILLED(), 0x1202},
        {FrameFormat::RGB_SMPTE_2110(), 0x10200},
        {FrameFormat::BGR_SMPTE_2110(), 0x10202},
        {FrameFormat::YUYV_422(), 0x8},
        {FrameFormat::YCbCr422_U10(), 0x1108},
        {FrameFormat::YCbCrA4224_U12(), 0x1100C},
        {FrameFormat::YCbCr420_U8(), 0x40},
        {FrameFormat::YCoCg_DXT5(), 0x20000000},
        {FrameFormat::RGB_DXT1(), 0x83F0},  // written, but the reader refuses it
    };
}

}  // namespace

const MediaHeaderFormatCodes& mediaHeaderFormatCodeTable() {
    static const MediaHeaderFormatCodes table = buildTable();
    return table;
}

}  // namespace Framlith
