#pragma once

#include <functional>
#include <map>

#include "framlith/frame/ImageFrame.h"

namespace Framlith {

// Decoding and unpacking: builds the full output of the packed input's pixel size.
using PackedToFullConverter =
    std::function<Tolvane::FullFrame(const Tolvane::PackedFrame&, const Tolvane::FrameFormat&)>;
// Encoding and packing: builds the packed output of the full input's pixel size.
using FullToPackedConverter =
    std::function<Tolvane::PackedFrame(const Tolvane::FullFrame&, const Tolvane::FrameFormat&)>;

// Keyed by (destination, source).
using PackedToFullTable = std::map<Tolvane::FrameFormatPair, PackedToFullConverter>;
using FullToPackedTable = std::map<Tolvane::FrameFormatPair, FullToPackedConverter>;

}  // namespace Framlith
