#pragma once

#include <string>

namespace Tolvane {

// An OpenCV matrix type as its macro name, "CV_32FC4", for messages.
std::string openCvTypeName(int type);

}  // namespace Tolvane
