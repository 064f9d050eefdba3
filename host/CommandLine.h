#pragma once

#include <string>
#include <vector>

namespace kqxhost {

struct CommandLine {
    std::string command;                 // read, headers, write, roundtrip, plugins or help
    std::vector<std::string> arguments;  // the command's file arguments
    // Modules, and folders of modules, to load instead of those beside the program.
    std::vector<std::string> modules;
    std::vector<std::string> moduleFolders;
    int threads = 4;
    std::string codec = "0";             // write: the "Output format" index or text
    int depth = 4;                       // write: channels to write
    std::string fileType;                // write: the writer's file type; empty: the file's extension
};

// A word that begins with "-" is an option, up to a "--" that ends them. -h or --help anywhere
// asks for the usage. Otherwise throws std::invalid_argument for an unknown option, one without
// its value or with a wrong one, one of another command ("--codec is an option of write"), an
// unknown command, none, or a wrong argument count.
CommandLine parseCommandLine(const std::vector<std::string>& words);

std::string usage();

}  // namespace kqxhost
