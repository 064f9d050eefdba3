// The stand-in host: loads the plug-in modules and drives them as the host application does.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/Commands.h"
#include "host/ModuleLoader.h"

namespace {

std::vector<std::string> modulesInFolder(const std::string& folder) {
    std::vector<std::string> found = kqxhost::modulesIn(folder);
    if (found.empty()) throw std::runtime_error("No plug-in modules in " + folder);
    return found;
}

// The modules of the first default folder that holds any. A host that loads none would only say
// later that it has no reader or writer, without saying where it looked.
std::vector<std::string> defaultModules() {
    const std::vector<std::string> folders = kqxhost::defaultModuleFolders();
    std::string looked;
    for (const auto& folder : folders) {
        const std::vector<std::string> found = kqxhost::modulesIn(folder);
        if (!found.empty()) return found;
        looked += (looked.empty() ? "" : " or ") + folder;
    }
    throw std::runtime_error("No plug-in modules in " + looked);
}

// The modules named on the command line and those in the folders named there; a named folder
// without modules is a mistake, not a reason to load another folder's. Without either, those of
// the default folders.
std::vector<std::string> modulesToLoad(const kqxhost::CommandLine& line) {
    std::vector<std::string> modules = line.modules;
    for (const auto& folder : line.moduleFolders) {
        const std::vector<std::string> found = modulesInFolder(folder);
        modules.insert(modules.end(), found.begin(), found.end());
    }
    return modules.empty() ? defaultModules() : modules;
}

}  // namespace

int main(int argc, char** argv) {
    kqxhost::CommandLine commandLine;
    try {
        commandLine = kqxhost::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "kqxhost: " << error.what() << "\n\n" << kqxhost::usage();
        return 2;
    }
    if (commandLine.command == "help") {
        std::cout << kqxhost::usage();
        return 0;
    }
    try {
        for (const auto& module : modulesToLoad(commandLine)) kqxhost::loadModule(module);
        return kqxhost::runCommand(commandLine, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "kqxhost: " << error.what() << '\n';
        return 1;
    }
}
