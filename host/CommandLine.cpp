#include "host/CommandLine.h"

#include <map>
#include <stdexcept>

#include "host/NumberText.h"

namespace kqxhost {
namespace {

// Command and the number of file arguments it takes.
const std::map<std::string, std::size_t>& commandArity() {
    static const std::map<std::string, std::size_t> arity{
        {"read", 2},
        {"write", 2},
        {"roundtrip", 2},
        {"headers", 1},
        {"plugins", 0},
        {"help", 0},
    };
    return arity;
}

int parseCount(const std::string& option, const std::string& text, int lowest, int highest) {
    int count = 0;
    if (!parseWholeNumber(text, count) || count < lowest || count > highest) {
        throw std::invalid_argument(option + " takes a number from " + std::to_string(lowest) + " to " +
                                    std::to_string(highest) + ", not " + text);
    }
    return count;
}

// Channels to write: colour, or colour and alpha; the writer makes no picture of any other count.
int parseDepth(const std::string& text) {
    int depth = 0;
    if (!parseWholeNumber(text, depth) || (depth != 3 && depth != 4)) {
        throw std::invalid_argument("--depth takes 3 or 4, not " + text);
    }
    return depth;
}

bool takesValue(const std::string& word) {
    for (const char* option : {"--module", "--modules", "--threads", "--codec", "--depth", "--file-type"}) {
        if (word == option) return true;
    }
    return false;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        const bool hasValue = i + 1 < words.size();
        if (takesValue(word) && !hasValue) {
            throw std::invalid_argument(word + " needs a value");
        }
        if (word == "--module") {
            line.modules.push_back(words[++i]);
        } else if (word == "--modules") {
            line.moduleFolders.push_back(words[++i]);
        } else if (word == "--threads") {
            line.threads = parseCount(word, words[++i], 1, 256);
        } else if (word == "--codec") {
            line.codec = words[++i];
        } else if (word == "--depth") {
            line.depth = parseDepth(words[++i]);
        } else if (word == "--file-type") {
            line.fileType = words[++i];
        } else if (word == "-h" || word == "--help") {
            line.command = "help";
        } else if (line.command.empty()) {
            line.command = word;
        } else {
            line.arguments.push_back(word);
        }
    }
    if (line.command.empty()) throw std::invalid_argument("no command");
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
           "                           (.png, .tif or .tiff: 16 bits per channel; .exr: float)\n"
           "  headers MEDIA_FILE       print the file's headers\n"
           "  write SOURCE MEDIA_FILE  write a picture through the writer plug-in\n"
           "        [--codec INDEX|TEXT]  the \"Output format\" choice, by index or knob text (default 0)\n"
           "        [--depth 3|4]         channels to write: 3 without alpha, 4 with (default 4)\n"
           "        [--file-type TYPE]    the writer's file type (default: the file's extension)\n"
           "  roundtrip SOURCE FOLDER  write SOURCE with every codec, read each file back, print a table\n"
           "                           and save the files and read-back pictures in FOLDER\n"
           "  plugins                  list the registered readers and writers with their knobs\n"
           "SOURCE is a picture file OpenCV reads (8 or 16 bits) or a built-in pattern: pattern:bars,\n"
           "pattern:gradient.\n"
           "read and write report on standard error. write's MEDIA_FILE may be /dev/stdout (with\n"
           "--file-type kqx); read's PICTURE needs a name ending .png, .tif, .tiff or .exr.\n"
           "Without --module or --modules, the modules in the plugins folder beside the program are loaded.\n";
}

}  // namespace kqxhost
