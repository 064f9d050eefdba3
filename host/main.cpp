// The stand-in host: loads the plug-in modules and drives them as the host application does.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "host/CommandLine.h"
#include "host/Commands.h"
#include "host/ModuleLoader.h"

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
        std::vector<std::string> modules = commandLine.modules;
        if (modules.empty()) modules = kqxhost::modulesIn(kqxhost::defaultModuleFolder());
        for (const auto& module : modules) kqxhost::loadModule(module);
        return kqxhost::runCommand(commandLine, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "kqxhost: " << error.what() << '\n';
        return 1;
    }
}
