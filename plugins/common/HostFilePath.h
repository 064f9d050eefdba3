#pragma once

#include <stdexcept>
#include <string>

#include "framlith/mediafile/PathEncoding.h"

namespace Framlith {

// The host's file name as the wide path the media file code takes. `role` ("Reader" or "Writer")
// names the plug-in in the error for a missing name.
inline std::wstring hostFilePath(const char* name, const std::string& role) {
    if (name == nullptr)
        throw std::runtime_error(role + " could not obtain filename");
    return widenPath(name);
}

}  // namespace Framlith
