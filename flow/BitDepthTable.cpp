/*
 * Gives the fixed scale factor and OpenCV result depth for each supported (source, destination)
 * channel-type pair, built once on first use.
 */
#include "framlith/flow/BitDepthTable.h"

#include <opencv2/core.hpp>

namespace Framlith {

// Each scale maps full-scale code to full-scale code. U8 to U12 takes 255 to 255 × 4095/255 =
// 4095, U16 to U8 takes 65535/257 = 255, and F32 to U10 takes 1.0 to 1023. U15plus1 uses 32768 as
// its full scale.
const BitDepthConversionMap& BitDepthTable() {
    using CT = Tolvane::ChannelType;
    // clang-format off
    static const BitDepthConversionMap table{
        {{CT::U8,       CT::U8},       {1.0,             CV_8U}},
        {{CT::U8,       CT::U12},      {4095.0 / 255.0,  CV_16U}},
        {{CT::U8,       CT::U15plus1}, {32768.0 / 255.0, CV_16U}},
        {{CT::U8,       CT::F32},      {1.0 / 255.0,     CV_32F}},
        {{CT::U12,      CT::U8},       {255.0 / 4095.0,  CV_8U}},
        {{CT::U12,      CT::U15plus1}, {32768.0 / 4095.0, CV_16U}},
        {{CT::U12,      CT::F32},      {1.0 / 4095.0,    CV_32F}},
        {{CT::U15plus1, CT::U12},      {4095.0 / 32768.0, CV_16U}},
        {{CT::U16,      CT::U8},       {1.0 / 257.0,     CV_8U}},
        {{CT::F32,      CT::U8},       {255.0,           CV_8U}},
        {{CT::F32,      CT::U10},      {1023.0,          CV_16U}},
        {{CT::F32,      CT::U12},      {4095.0,          CV_16U}},
    };
    // clang-format on
    return table;
}

}  // namespace Framlith
