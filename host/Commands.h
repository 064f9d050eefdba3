#pragma once

#include <ostream>

#include "host/CommandLine.h"

namespace kqxhost {

// Runs a parsed command once the modules are loaded; returns the exit status. Every error that a
// plug-in reports reaches `err`, and makes the status non-zero. A file the host cannot take itself
// (one it cannot open, or that no reader takes) throws std::runtime_error, whose text names it.
// "read" and "write" print their report on `err` too, so that a file they write to standard output
// holds nothing else. "help" needs no modules and is the caller's to print: it throws
// std::invalid_argument, as for any command it does not know.
int runCommand(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace kqxhost
