#pragma once

#include <string>
#include <vector>

namespace kqxhost {

// Loads a plug-in module; its static initialisers register its descriptions with the SDK.
// Modules are never unloaded: OpenCV's default allocator may point into them.
// Throws std::runtime_error with the loader's message on failure.
void loadModule(const std::string& path);

// The modules (*.so) in a folder, sorted by name; empty when the folder does not exist.
std::vector<std::string> modulesIn(const std::string& folder);

// The `plugins` folder beside the running program.
std::string defaultModuleFolder();

}  // namespace kqxhost
