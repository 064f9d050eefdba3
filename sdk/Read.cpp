/*
 * Holds the file name and forwards row requests to the attached reader.
 */
#include "sdk/Read.h"

#include "sdk/Reader.h"

namespace DD {
namespace Image {

// hasFilename_ keeps a null name distinct from an empty one.
Read::Read(const char* filename) : filename_(filename ? filename : ""), hasFilename_(filename != nullptr) {}

Read::~Read() = default;

void Read::attach(Reader* reader) {
    reader_ = reader;
    // Info is copied at attach time, so later set_info calls on the reader are not seen here.
    if (reader_) info_ = reader_->info();
}

void Read::engine(int y, int x, int r, ChannelMask channels, Row& row) {
    // With no reader attached, the row is left untouched.
    if (reader_) reader_->engine(y, x, r, channels, row);
}

}  // namespace Image
}  // namespace DD
