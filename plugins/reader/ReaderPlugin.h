#pragma once

#include "sdk/Read.h"
#include "sdk/Reader.h"
#include "sdk/ReaderFormat.h"

// The functions the reader's description hands to the host.
namespace kqxReaderPlugin {

extern const char* const fileTypes;

// Accepts a block that begins with the characters 9, q, x; the fourth byte is not looked at.
bool testFile(int fd, const unsigned char* block, int length);
DD::Image::ReaderFormat* createReaderFormat(DD::Image::Read* read);
// Sets up the library-wide memory pool once, then makes the reader.
DD::Image::Reader* createReader(DD::Image::Read* read, int fd, const unsigned char* block, int length);

}  // namespace kqxReaderPlugin
