#pragma once

namespace kqxWriterPlugin {

// Six lines separated by a carriage return and a line feed, none after the last.
const char* helpText();

}  // namespace kqxWriterPlugin
