/*
 * Turns the host's words into a CommandLine. Each option in a table takes the next word as its
 * value and fills the structure through a small setter, while every other word becomes the command
 * or one of its arguments. A bad option is only noted, so that reading goes on to the end and a
 * help word anywhere still wins. After reading, the checks run in a fixed order: help, the first
 * noted mistake, a missing command, an unknown command, an option of another command, then the
 * argument count.
 */
#include "host/CommandLine.h"

#include <map>
#include <optional>
#include <stdexcept>

#include "host/NumberText.h"

namespace kqxhost {
namespace {

// Command and the number of file arguments it takes.
const std::map<std::string, std::size_t>& commandArity() {
    // The count is checked only for commands other than help, so "help read" passes although help
    // lists zero.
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

// Both limits are inclusive: --threads 0 fails with "--threads takes a number from 1 to 256, not
// 0", as does text that parseWholeNumber refuses.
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

void addModule(CommandLine& line, const std::string& file) { line.modules.push_back(file); }
void addModuleFolder(CommandLine& line, const std::string& folder) { line.moduleFolders.push_back(folder); }
void setThreads(CommandLine& line, const std::string& count) { line.threads = parseCount("--threads", count, 1, 256); }
void setCodec(CommandLine& line, const std::string& codec) { line.codec = codec; }
void setDepth(CommandLine& line, const std::string& depth) { line.depth = parseDepth(depth); }
void setFileType(CommandLine& line, const std::string& type) { line.fileType = type; }

struct Option {
    // A null command lets the option go with any command; a non-null one is later compared with
    // the command that was read.
    const char* command;  // the one command it belongs to; null for the host's own
    void (*take)(CommandLine&, const std::string& value);
};

// Every option takes a value.
const std::map<std::string, Option>& options() {
    // Only --codec, --depth and --file-type name a command, so only they are recorded for
    // checkOptionsBelong.
    static const std::map<std::string, Option> table{
        {"--module", {nullptr, addModule}},  {"--modules", {nullptr, addModuleFolder}},
        {"--threads", {nullptr, setThreads}}, {"--codec", {"write", setCodec}},
        {"--depth", {"write", setDepth}},      {"--file-type", {"write", setFileType}},
    };
    return table;
}

bool asksForHelp(const std::string& word) { return word == "-h" || word == "--help"; }

// The command's own words: whatever is not an option or its value, and every word after "--".
class Reading {
public:
    // The first word taken becomes the command and every later one an argument, so "read a b"
    // gives command read with arguments a and b.
    void take(const std::string& word) {
        if (line.command.empty())
            line.command = word;
        else
            line.arguments.push_back(word);
    }
    // The first mistake is the one told; the rest of the line is still read, so that a help word
    // anywhere shows the usage.
    void refuse(const std::string& reason) {
        if (!mistake) mistake = reason;
    }

    CommandLine line;
    std::vector<std::string> commandOptions;  // in the order given
    std::optional<std::string> mistake;
    bool help = false;
};

void checkOptionsBelong(const Reading& reading) {
    for (const std::string& name : reading.commandOptions) {
        // Only names found in the table with a non-null command are recorded, so at() finds each
        // one and owner is never null.
        const char* owner = options().at(name).command;
        if (reading.line.command != owner)
            throw std::invalid_argument(name + " is an option of " + owner);
    }
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& words) {
    Reading reading;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // An empty word counts as a command word. A lone "-" is not "--" and is not in the table,
        // so it is refused as an unknown option.
        if (optionsEnded || word.empty() || word[0] != '-') {
            reading.take(word);
        } else if (word == "--") {
            optionsEnded = true;
        } else if (asksForHelp(word)) {
            reading.help = true;
        } else if (const auto option = options().find(word); option == options().end()) {
            reading.refuse("unknown option " + word);
        } else if (i + 1 == words.size()) {
            reading.refuse(word + " needs a value");
        } else {
            try {
                // The value is consumed whatever it looks like: in "--codec --help" the word
                // --help becomes the codec and does not ask for help.
                option->second.take(reading.line, words[++i]);
            } catch (const std::invalid_argument& error) {
                reading.refuse(error.what());
            }
            // The option is recorded even when its value was refused, which does no harm because
            // the noted mistake throws before the ownership check.
            if (option->second.command) reading.commandOptions.push_back(word);
        }
    }
    CommandLine& line = reading.line;
    // Help returns before any noted mistake is thrown, so "--bogus -h" shows the usage and not an
    // error.
    if (reading.help) {
        line.command = "help";
        return line;
    }
    if (reading.mistake) throw std::invalid_argument(*reading.mistake);
    if (line.command.empty()) throw std::invalid_argument("no command");
    const auto arity = commandArity().find(line.command);
    if (arity == commandArity().end()) throw std::invalid_argument("unknown command " + line.command);
    checkOptionsBelong(reading);
    // With a wrong count the message gives the expected number, for example "write takes 2 file
    // argument(s)".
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
           "pattern:gradient. Files are read only when they are regular files. -- ends the options, so\n"
           "that a file name may begin with -.\n"
           "read and write report on standard error. write's MEDIA_FILE may be /dev/stdout (with\n"
           "--file-type kqx); read's PICTURE needs a name ending .png, .tif, .tiff or .exr.\n"
           "Without --module or --modules, the modules in the folder plugins beside the program are\n"
           "loaded, or for an installed host those in " KQXHOST_INSTALLED_PLUGIN_DIR " from the program's folder.\n";
}

}  // namespace kqxhost
