#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/CommandLine.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, CountsAreWholeNumbersInRange) {
    const kqxhost::CommandLine line = kqxhost::parseCommandLine({"--threads", "8", "--depth", "3", "write", "a.png", "a.kqx"});
    EXPECT_EQ(line.threads, 8);
    EXPECT_EQ(line.depth, 3);
    const Words refused[] = {
        {"--depth", "", "plugins"},    {"--depth", "3x", "plugins"}, {"--depth", "9", "plugins"},
        {"--depth", "-1", "plugins"},  {"--threads", "0", "plugins"}, {"--threads", "99999999999", "plugins"},
    };
    for (const Words& words : refused) {
        SCOPED_TRACE(words[0] + " \"" + words[1] + "\"");
        EXPECT_THROW(kqxhost::parseCommandLine(words), std::invalid_argument);
    }
}

// Three channels without alpha or four with it; any other count is refused by name, not written.
TEST(CommandLine, DepthIsThreeOrFour) {
    for (const int depth : {3, 4}) {
        EXPECT_EQ(kqxhost::parseCommandLine({"write", "a.png", "a.kqx", "--depth", std::to_string(depth)}).depth, depth);
    }
    for (const char* refused : {"0", "1", "2", "5", "8"}) {
        SCOPED_TRACE(refused);
        try {
            kqxhost::parseCommandLine({"write", "a.png", "a.kqx", "--depth", refused});
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), std::string("--depth takes 3 or 4, not ") + refused);
        }
    }
}

// The usage is asked for by name; a line without a command is as wrong as one with an unknown one.
TEST(CommandLine, HelpIsAskedForByName) {
    for (const Words& words : {Words{"help"}, Words{"-h"}, Words{"--help"}, Words{"--threads", "2", "--help"},
                               Words{"--codex", "--help"}, Words{"read", "--codec", "3", "-h"}}) {
        SCOPED_TRACE(words.back());
        EXPECT_EQ(kqxhost::parseCommandLine(words).command, "help");
    }
    for (const Words& words : {Words{}, Words{"--threads", "2"}}) {
        SCOPED_TRACE(std::to_string(words.size()) + " words");
        try {
            kqxhost::parseCommandLine(words);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "no command");
        }
    }
}

// A word that begins with "-" is never taken as a command or a file: an option the host does not
// have, or one of another command, is refused by name before anything is read or written.
TEST(CommandLine, RefusesOptionsItDoesNotHaveOrThatBelongToAnotherCommand) {
    const struct {
        Words words;
        std::string reason;
    } refused[] = {
        {{"write", "pattern:bars", "o.kqx", "--codex", "3"}, "unknown option --codex"},
        {{"--foo", "plugins"}, "unknown option --foo"},
        {{"write", "-x", "pattern:bars"}, "unknown option -x"},
        {{"headers", "-"}, "unknown option -"},
        {{"read", "--codec", "3", "good.kqx", "o.png"}, "--codec is an option of write"},
        {{"headers", "good.kqx", "--depth", "3"}, "--depth is an option of write"},
        {{"--file-type", "kqx", "roundtrip", "pattern:bars", "out"}, "--file-type is an option of write"},
        {{"plugins", "--threads"}, "--threads needs a value"},
        {{"--threads", "0", "--nope", "plugins"}, "--threads takes a number from 1 to 256, not 0"},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.reason);
        try {
            kqxhost::parseCommandLine(row.words);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), row.reason);
        }
    }
}

// "--" ends the options: what follows is the command's, however it begins.
TEST(CommandLine, DoubleDashEndsTheOptions) {
    EXPECT_EQ(kqxhost::parseCommandLine({"headers", "--", "-x"}).arguments, Words{"-x"});
    EXPECT_EQ(kqxhost::parseCommandLine({"--", "headers", "--help"}).arguments, Words{"--help"});
    const kqxhost::CommandLine line =
        kqxhost::parseCommandLine({"write", "--codec", "6", "--", "-in.png", "--codec"});
    EXPECT_EQ(line.codec, "6");
    EXPECT_EQ(line.arguments, (Words{"-in.png", "--codec"}));
}

// Folders are looked into when the modules are loaded, so that an empty one can be reported.
TEST(CommandLine, ModuleFoldersAreKeptByName) {
    const kqxhost::CommandLine line =
        kqxhost::parseCommandLine({"--module", "a.so", "--modules", "no/such/folder", "plugins"});
    EXPECT_EQ(line.modules, Words{"a.so"});
    EXPECT_EQ(line.moduleFolders, Words{"no/such/folder"});
}

}  // namespace
