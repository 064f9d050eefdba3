#pragma once

#include <string>
#include <vector>

namespace kqxhost {

struct CommandLine {
    std::string command;                 // read, headers, plugins or help
    std::vector<std::string> arguments;  // the command's file arguments
    std::vector<std::string> modules;    // modules to load instead of those beside the program
    int threads = 4;
};

// Throws std::invalid_argument for an unknown option or command, or a wrong argument count.
CommandLine parseCommandLine(const std::vector<std::string>& words);

std::string usage();

}  // namespace kqxhost
