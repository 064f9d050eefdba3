#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include <opencv2/core.hpp>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

// Returns a new matrix with the channels reordered, or alpha appended or dropped; keeps the depth.
using ColourspaceConverter = std::function<cv::Mat(const cv::Mat&)>;

// (colourspace, channel order) of a source or a target.
using ChannelLayout = std::pair<Tolvane::Colourspace, std::string>;
// Source first, target second.
using ColourspaceKey = std::pair<ChannelLayout, ChannelLayout>;
using ColourspaceConverterMap = std::map<ColourspaceKey, ColourspaceConverter>;

const ColourspaceConverterMap& ColourspaceTable();

}  // namespace Framlith
