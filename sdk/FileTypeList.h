#pragma once

#include <string>
#include <vector>

namespace DD {
namespace Image {

// The entries of a list of NUL-terminated names ended by an empty entry.
std::vector<std::string> splitFileTypes(const char* names);

bool sameFileType(const std::string& a, const std::string& b);

}  // namespace Image
}  // namespace DD
