/*
 * Forwards reads, writes and seeks to a string stream. On open and close it moves contents between
 * that stream and the factory's shared file string.
 */
#include "fuzz/MemoryFileStream.h"

void MemoryFileStream::read(char* buffer, std::int64_t count) {
    stream_.read(buffer, static_cast<std::streamsize>(count));
}

void MemoryFileStream::write(const char* buffer, std::int64_t count) {
    stream_.write(buffer, static_cast<std::streamsize>(count));
}

void MemoryFileStream::seekg(std::int64_t offset, std::ios_base::seekdir direction) {
    stream_.seekg(static_cast<std::streamoff>(offset), direction);
}

// Every overload ignores the path and funnels into the char pointer version.
void MemoryFileStream::open(const std::wstring&, std::ios_base::openmode mode) { open("", mode); }

void MemoryFileStream::open(const std::string&, std::ios_base::openmode mode) { open("", mode); }

void MemoryFileStream::open(const char*, std::ios_base::openmode mode) {
    if (open_) {
        // A second open without a close fails like a file stream's, leaving the contents as they
        // were.
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    writing_ = (mode & std::ios_base::out) != 0;
    // Write mode starts empty; read mode copies the file. clear drops eof and fail bits left from
    // earlier use.
    stream_.str(writing_ ? std::string() : file_);
    stream_.clear();
    open_ = true;
}

void MemoryFileStream::close() {
    if (!open_) {
        stream_.setstate(std::ios_base::failbit);
        return;
    }
    // Only a write-mode close stores the contents back; closing after reading leaves file_
    // unchanged.
    if (writing_)
        file_ = stream_.str();
    open_ = false;
}
