/*
 * Keeps the writer's output codecs in one fixed array of knob text and format maker. Both public
 * lists are derived from that one array, so index i names the same codec in each. Each list is a
 * function-local static built on its first call. The formats are made then, by calling each maker
 * once.
 */
#include "framlith/mediafile/OutputCodecTable.h"

#include <array>

namespace Framlith {

namespace {

using Tolvane::FrameFormat;

struct OutputCodec {
    const char* knobText;
    FrameFormat (*format)();
};

const std::array<OutputCodec, 9> outputCodecs{{
    {"8-bit YCoCg DXT5", &FrameFormat::YCoCg_DXT5},
    {"8-bit YCbCr 4:2:0", &FrameFormat::YCbCr420_U8},
    {"8-bit YCbCr 4:2:2", &FrameFormat::YUYV_422},
    {"10-bit YCbCr 4:2:2", &FrameFormat::YCbCr422_U10},
    {"12-bit RGB 4:4:4", &FrameFormat::RGB_SMPTE_2110},
    {"10-bit RGB 4:4:4", &FrameFormat::RGB_DPX_FILLED},
    {"8-bit RGB 4:4:4", &FrameFormat::RGB_U8},
    {"8-bit RGB 4:4:4:4 (+ alpha)", &FrameFormat::RGBA_U8},
    {"10/12-bit hybrid YCbCr 4:2:2:4 (+ alpha)", &FrameFormat::YCbCrA4224_U12},
}};

}  // namespace

const std::vector<FrameFormat>& outputCodecTable() {
    static const std::vector<FrameFormat> table = [] {
        std::vector<FrameFormat> formats;
        for (const OutputCodec& codec : outputCodecs)
            formats.push_back(codec.format());
        return formats;
    }();
    return table;
}

const char* const* outputCodecNames() {
    // One slot more than there are codecs: nine texts, then the null that ends the list.
    static const std::array<const char*, outputCodecs.size() + 1> names = [] {
        std::array<const char*, outputCodecs.size() + 1> texts{};
        for (std::size_t i = 0; i < outputCodecs.size(); ++i)
            texts[i] = outputCodecs[i].knobText;
        texts.back() = nullptr;
        return texts;
    }();
    return names.data();
}

}  // namespace Framlith
