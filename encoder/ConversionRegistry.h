#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framlith/flow/FrameFlow.h"

namespace Framlith {

// Makes a new filter that produces the given format.
using FilterFactory = std::function<std::unique_ptr<IFrameFilter>(const Tolvane::FrameFormat&)>;
// (format the step produces, its filter)
using ConversionStep = std::pair<Tolvane::FrameFormat, FilterFactory>;
// Keyed by (destination, source); the steps in chain order.
using ConversionPathMap = std::map<Tolvane::FrameFormatPair, std::vector<ConversionStep>>;

// Every supported pair of formats with the filters that convert the one into the other.
const ConversionPathMap& ConversionPathTable();

}  // namespace Framlith
