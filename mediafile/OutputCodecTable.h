#pragma once

#include <vector>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

// The writer's nine output codecs, indexed by the "Output format" knob.
const std::vector<Tolvane::FrameFormat>& outputCodecTable();

// The knob texts in the same order, ended by a null pointer as the host's enumeration knob expects.
const char* const* outputCodecNames();

}  // namespace Framlith
