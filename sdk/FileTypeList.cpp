/*
 * Splits the registration's file type lists and compares file type names without regard to case.
 */
#include "sdk/FileTypeList.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace DD {
namespace Image {

std::vector<std::string> splitFileTypes(const char* names) {
    std::vector<std::string> types;
    // Each step skips past the entry's terminating NUL and stops at the empty entry or a null
    // list, so "tif\0tiff\0" gives tif and tiff.
    for (const char* name = names; name && *name; name += std::strlen(name) + 1) types.emplace_back(name);
    return types;
}

bool sameFileType(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal reads only a's range from b, and tolower gets
    // unsigned char values so negative chars stay defined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace Image
}  // namespace DD
