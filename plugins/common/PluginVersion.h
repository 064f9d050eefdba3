#pragma once

#include <string>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

// Both plug-ins carry version 2.3.1.
inline std::string pluginVersion() {
    const int parts[] = {2, 3, 1};
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]);
}

// The text of a plug-in's version knob; `role` is "Reader" or "Writer".
inline std::string versionKnobText(const std::string& role) {
    return role + " Plugin version = " + pluginVersion() + "\nFramlith Library version = " + libraryVersion();
}

}  // namespace Framlith
