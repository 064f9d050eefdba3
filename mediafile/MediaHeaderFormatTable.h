#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

using MediaHeaderFormats = std::map<std::uint32_t, Tolvane::FrameFormat>;

// The format each code of a file header names, for the thirteen codes that are read; built once,
// read-only afterwards.
const MediaHeaderFormats& mediaHeaderFormatTable();

// The format a code names, or null for a code that is not read.
const Tolvane::FrameFormat* findMediaHeaderFormat(std::uint32_t code);

// A format code as messages print it: lower-case hexadecimal, zero-filled to four digits at least.
std::string formatCodeText(std::uint32_t code);

}  // namespace Framlith
