#pragma once

#include <map>
#include <utility>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

struct BitDepthConversion {
    double scale;  // applied to every sample
    int depth;     // OpenCV depth of the result
};

// (source channel type, destination channel type)
using BitDepthKey = std::pair<Tolvane::ChannelType, Tolvane::ChannelType>;
using BitDepthConversionMap = std::map<BitDepthKey, BitDepthConversion>;

const BitDepthConversionMap& BitDepthTable();

}  // namespace Framlith
