/*
 * Adapts an already open PlatformFile to IFileStream for writing only. The constructor empties the
 * file and marks the stream open. Writes go straight to PlatformFile::write, and every read, seek
 * or open call only sets the fail bit.
 */
#include "framlith/mediafile/PlatformFileStream.h"

namespace Framlith {

PlatformFileStream::PlatformFileStream(PlatformFile& file) : file_(file) {
    // Emptying comes first, as opening for output would; if it fails, the stream stays closed with
    // the fail bit set.
    if (file_.truncate())
        failed();
    else
        open_ = true;
}

void PlatformFileStream::clear() { state_ = std::ios_base::goodbit; }

bool PlatformFileStream::fail() const { return (state_ & (std::ios_base::failbit | std::ios_base::badbit)) != 0; }

bool PlatformFileStream::good() const { return state_ == std::ios_base::goodbit; }

bool PlatformFileStream::eof() const { return (state_ & std::ios_base::eofbit) != 0; }

std::int64_t PlatformFileStream::gcount() const { return 0; }

void PlatformFileStream::read(char*, std::int64_t) { failed(); }

void PlatformFileStream::write(const char* buffer, std::int64_t count) {
    // After any failure nothing more is written; a closed stream, a negative count or a failed
    // system write sets the bad bit.
    if (!open_ || fail() || count < 0 || file_.write(buffer, static_cast<std::size_t>(count)))
        state_ |= std::ios_base::badbit;
}

void PlatformFileStream::seekg(std::int64_t, std::ios_base::seekdir) { failed(); }

void PlatformFileStream::seekg(std::streampos) { failed(); }

std::streampos PlatformFileStream::tellg() { return std::streampos(std::streamoff(-1)); }

void PlatformFileStream::open(const std::wstring&, std::ios_base::openmode) { failed(); }

void PlatformFileStream::open(const std::string&, std::ios_base::openmode) { failed(); }

void PlatformFileStream::open(const char*, std::ios_base::openmode) { failed(); }

bool PlatformFileStream::is_open() const { return open_; }

// The platform file stays open: it is flushed and put in place after the stream is done.
void PlatformFileStream::close() {
    // Closing a stream that is not open sets the fail bit.
    if (!open_)
        failed();
    open_ = false;
}

}  // namespace Framlith
