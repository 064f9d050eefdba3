#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framlith/frame/ImageFrame.h"

namespace fuzzsupport {

using Conversion = std::function<std::unique_ptr<Tolvane::IFrame>(std::unique_ptr<Tolvane::IImageFrame>)>;

// One conversion of outside bytes: a row of a decoding table, or a source through the Encoder to
// the float hub.
struct ConversionCase {
    Tolvane::FrameFormat source;
    Tolvane::FrameFormat output;
    Conversion convert;
};

// Every row of the decoding tables, then every source format that has a path to the hub.
const std::vector<ConversionCase>& conversionCases();

}  // namespace fuzzsupport
