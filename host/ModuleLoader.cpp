#include "host/ModuleLoader.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kqxhost {

namespace {

// The loader's reason, without the module's name where the loader begins with it.
std::string loaderReason(const std::string& path) {
    const char* text = dlerror();
    std::string reason = text ? text : "unknown error";
    const std::string named = path + ": ";
    if (reason.compare(0, named.size(), named) == 0) reason.erase(0, named.size());
    return reason;
}

}  // namespace

void loadModule(const std::string& path) {
    // RTLD_LOCAL: each module keeps its own copy of the library; only the SDK is shared.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
        throw std::runtime_error("Cannot load plug-in module " + path + ": " + loaderReason(path));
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

std::vector<std::string> defaultModuleFolders() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {"plugins"};
    // A build tree keeps the modules beside the program; an installed host finds them in the
    // plug-in folder of its prefix.
    const auto folder = program.parent_path();
    return {(folder / "plugins").string(), (folder / KQXHOST_INSTALLED_PLUGIN_DIR).lexically_normal().string()};
}

}  // namespace kqxhost
