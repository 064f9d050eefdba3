#pragma once

#include <string>

namespace Framlith {

// A picture or frame size as messages print it: "width x height".
inline std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace Framlith
