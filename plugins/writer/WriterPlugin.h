#pragma once

#include "sdk/Writer.h"

namespace kqxWriterPlugin {

// "kqx" and "k9qx": the host wants a writer's file types to begin with a letter.
extern const char* const fileTypes;

// Sets up the memory pool once per process, then makes the writer for one write node.
DD::Image::Writer* createWriter(DD::Image::Write* write);

}  // namespace kqxWriterPlugin
