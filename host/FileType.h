#pragma once

#include <string>

namespace kqxhost {

// What follows the last dot of the file name, as the host names file types; empty without one.
inline std::string fileTypeOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::string();
    return path.substr(dot + 1);
}

}  // namespace kqxhost
