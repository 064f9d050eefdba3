/*
 * Lists every frame format preset beside the name of the factory that makes it, so tests can sweep
 * all formats and all ordered pairs, as expectFindsExactly does. PrintTo sits in the format's own
 * namespace so that argument-dependent lookup lets googletest print a FrameFormat through
 * toString. The list holds 30 presets.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "framlith/frame/FrameFormat.h"

namespace Tolvane {

// Readable test names and failure messages.
inline void PrintTo(const FrameFormat& format, std::ostream* os) { *os << toString(format); }

}  // namespace Tolvane

namespace testsupport {

// The name is what sweep failure messages print, for example "BGRA_U8 to RGB_U8".
struct NamedPreset {
    std::string name;
    Tolvane::FrameFormat format;
};

// Every preset, for sweeps over all formats and all pairs of formats.
inline const std::vector<NamedPreset>& allPresets() {
    using F = Tolvane::FrameFormat;
    // A function-local static is built once, on the first call, and is then returned by reference,
    // so a sweep over all 30 x 30 = 900 pairs never copies it.
    static const std::vector<NamedPreset> presets{
        {"ARGB_U15plus1", F::ARGB_U15plus1()},   {"ARGB_U8", F::ARGB_U8()},
        {"BGRA_F32", F::BGRA_F32()},             {"BGRA_U16", F::BGRA_U16()},
        {"BGRA_U8", F::BGRA_U8()},               {"BGR_F32", F::BGR_F32()},
        {"BGR_U10", F::BGR_U10()},               {"BGR_U12", F::BGR_U12()},
        {"BGR_U16", F::BGR_U16()},               {"BGR_U8", F::BGR_U8()},
        {"RGBA_U8", F::RGBA_U8()},               {"RGB_F32", F::RGB_F32()},
        {"RGB_U10", F::RGB_U10()},               {"RGB_U12", F::RGB_U12()},
        {"RGB_U15plus1", F::RGB_U15plus1()},     {"RGB_U16", F::RGB_U16()},
        {"RGB_U8", F::RGB_U8()},                 {"CoCgAY_U8", F::CoCgAY_U8()},
        {"BGR_DPX_FILLED", F::BGR_DPX_FILLED()}, {"RGB_DPX_FILLED", F::RGB_DPX_FILLED()},
        {"BGR_DPX_PACKED", F::BGR_DPX_PACKED()}, {"RGB_DPX_PACKED", F::RGB_DPX_PACKED()},
        {"BGR_SMPTE_2110", F::BGR_SMPTE_2110()}, {"RGB_SMPTE_2110", F::RGB_SMPTE_2110()},
        {"RGB_DXT1", F::RGB_DXT1()},             {"YCoCg_DXT5", F::YCoCg_DXT5()},
        {"YUYV_422", F::YUYV_422()},             {"YCbCr422_U10", F::YCbCr422_U10()},
        {"YCbCr420_U8", F::YCbCr420_U8()},       {"YCbCrA4224_U12", F::YCbCrA4224_U12()},
    };
    return presets;
}

}  // namespace testsupport
