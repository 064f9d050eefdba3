#pragma once

#include <string>
#include <vector>

namespace kqxhost {

// Loads a plug-in module; its static initialisers register its descriptions with the SDK.
// Modules are never unloaded: OpenCV's default allocator may point into them.
// Throws std::runtime_error with the loader's reason on failure, naming the module once.
void loadModule(const std::string& path);

// The modules (*.so) in a folder, sorted by name; empty when the folder does not exist.
std::vector<std::string> modulesIn(const std::string& folder);

// The folders where the modules are looked for when none are named, in order: `plugins` beside the
// running program (a build tree), then the plug-in folder of the prefix it is installed in. Found
// through /proc; without it, `plugins` in the current folder.
std::vector<std::string> defaultModuleFolders();

}  // namespace kqxhost
