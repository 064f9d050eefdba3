/*
 * Names the filter class that a conversion step builds, by running the step's factory and testing
 * the result's dynamic type against each known filter class in turn.
 */
#pragma once

#include <string>

#include "framlith/encoder/ConversionRegistry.h"
#include "framlith/encoder/Filters.h"
#include "framlith/flow/ConvertBitDepth.h"
#include "framlith/flow/ConvertNoOperation.h"

namespace kinds {

template <typename Filter>
bool is(const IFrameFilter& filter) {
    // dynamic_cast also matches subclasses, so a class derived from one checked earlier would
    // report the earlier name.
    return dynamic_cast<const Filter*>(&filter) != nullptr;
}

// The class name of the filter that a step makes.
inline std::string filterName(const Framlith::ConversionStep& step) {
    using namespace Framlith;
    // The step's factory is called with the step's output format; the filter exists only for this
    // check and is destroyed on return.
    const std::unique_ptr<IFrameFilter> filter = step.second(step.first);
    if (is<ConvertNoOperation>(*filter)) return "ConvertNoOperation";
    if (is<ConvertBitDepth>(*filter)) return "ConvertBitDepth";
    if (is<ConvertColourspace>(*filter)) return "ConvertColourspace";
    if (is<ConvertRGBtoYCbCr42x>(*filter)) return "ConvertRGBtoYCbCr42x";
    if (is<ConvertRGBtoYCoCgDXT5>(*filter)) return "ConvertRGBtoYCoCgDXT5";
    if (is<ConvertYCbCr42xToRGB>(*filter)) return "ConvertYCbCr42xToRGB";
    if (is<ConvertYCoCgDXT5toRGB>(*filter)) return "ConvertYCoCgDXT5toRGB";
    if (is<ConvertToFullFrame>(*filter)) return "ConvertToFullFrame";
    if (is<ConvertToPackedFrame>(*filter)) return "ConvertToPackedFrame";
    return "(unknown filter)";
}

}  // namespace kinds
