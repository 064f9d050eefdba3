#pragma once

#include <string>

namespace Tolvane {

// An OpenCV matrix type for messages: its number, then its macro name, "29 (CV_32FC4)".
std::string openCvTypeName(int type);

}  // namespace Tolvane
