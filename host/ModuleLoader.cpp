#include "host/ModuleLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kqxhost {

void loadModule(const std::string& path) {
    // RTLD_LOCAL: each module keeps its own copy of the library; only the SDK is shared.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        const char* reason = dlerror();
        throw std::runtime_error("Cannot load plug-in module " + path + ": " + (reason ? reason : "unknown error"));
    }
}

std::vector<std::string> modulesIn(const std::string& folder) {
    std::vector<std::string> modules;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".so") modules.push_back(entry.path().string());
    }
    std::sort(modules.begin(), modules.end());
    return modules;
}

std::string defaultModuleFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return "plugins";
    // A build tree keeps the modules beside the program; an installed host finds them in the
    // plug-in folder of its prefix.
    const auto besideProgram = program.parent_path() / "plugins";
    if (std::filesystem::is_directory(besideProgram, error)) return besideProgram.string();
    return (program.parent_path() / KQXHOST_INSTALLED_PLUGIN_DIR).lexically_normal().string();
}

}  // namespace kqxhost
