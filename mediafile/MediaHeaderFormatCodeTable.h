#pragma once

#include <cstdint>
#include <map>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

using MediaHeaderFormatCodes = std::map<Tolvane::FrameFormat, std::uint32_t, Tolvane::FrameFormatLess>;

// The format code the writer stores for each format it can write; built once, read-only afterwards.
const MediaHeaderFormatCodes& mediaHeaderFormatCodeTable();

}  // namespace Framlith
