#include "host/CommandLine.h"

#include <map>
#include <stdexcept>

#include "host/ModuleLoader.h"

namespace kqxhost {
namespace {

// Command and the number of file arguments it takes.
const std::map<std::string, std::size_t>& commandArity() {
    static const std::map<std::string, std::size_t> arity{
        {"read", 2},
        {"headers", 1},
        {"plugins", 0},
        {"help", 0},
    };
    return arity;
}

int parseThreadCount(const std::string& text) {
    std::size_t used = 0;
    int count = 0;
    try {
        count = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || count < 1 || count > 256) {
        throw std::invalid_argument("--threads takes a number from 1 to 256, not " + text);
    }
    return count;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if ((word == "--module" || word == "--modules" || word == "--threads") && !hasValue) {
            throw std::invalid_argument(word + " needs a value");
        }
        if (word == "--module") {
            line.modules.push_back(words[++i]);
        } else if (word == "--modules") {
            for (const auto& module : modulesIn(words[++i])) line.modules.push_back(module);
        } else if (word == "--threads") {
            line.threads = parseThreadCount(words[++i]);
        } else if (word == "-h" || word == "--help") {
            line.command = "help";
        } else if (line.command.empty()) {
            line.command = word;
        } else {
            line.arguments.push_back(word);
        }
    }
    if (line.command.empty()) line.command = "help";
    const auto arity = commandArity().find(line.command);
    if (arity == commandArity().end()) throw std::invalid_argument("unknown command " + line.command);
    if (line.command != "help" && line.arguments.size() != arity->second) {
        throw std::invalid_argument(line.command + " takes " + std::to_string(arity->second) + " file argument(s)");
    }
    return line;
}

std::string usage() {
    return "usage: kqxhost [--module FILE]... [--modules FOLDER] [--threads N] COMMAND\n"
           "  read MEDIA_FILE PICTURE  read a media file through the reader plug-in and save its picture\n"
           "                           (.png or .tif: 16 bits per channel; .exr: float)\n"
           "  headers MEDIA_FILE       print the file's headers\n"
           "  plugins                  list the registered readers and writers with their knobs\n"
           "Without --module or --modules, the modules in the plugins folder beside the program are loaded.\n";
}

}  // namespace kqxhost
