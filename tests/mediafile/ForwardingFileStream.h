/*
 * Gives test streams a real FileStream, held in inner_, and passes every IFileStream call straight
 * to it. A subclass can override a chosen call, for example to fail on demand, while every other
 * call behaves like a real file.
 */
#pragma once

#include "framlith/mediafile/FileStream.h"
#include "framlith/mediafile/IFileStream.h"

namespace writertest {

// A real file stream that test streams derive from to change a few of its calls.
class ForwardingFileStream : public IFileStream {
public:
    void clear() override { inner_.clear(); }
    bool fail() const override { return inner_.fail(); }
    bool good() const override { return inner_.good(); }
    bool eof() const override { return inner_.eof(); }
    std::int64_t gcount() const override { return inner_.gcount(); }
    void read(char* buffer, std::int64_t count) override { inner_.read(buffer, count); }
    void write(const char* buffer, std::int64_t count) override { inner_.write(buffer, count); }
    void seekg(std::int64_t offset, std::ios_base::seekdir direction) override { inner_.seekg(offset, direction); }
    void seekg(std::streampos position) override { inner_.seekg(position); }
    std::streampos tellg() override { return inner_.tellg(); }
    // A subclass that overrides one of these open overloads hides the other two for calls made
    // through the subclass type; calls through IFileStream still reach them.
    void open(const std::wstring& path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    void open(const std::string& path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    void open(const char* path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    bool is_open() const override { return inner_.is_open(); }
    void close() override { inner_.close(); }

protected:
    // Protected so a derived stream can call the real stream from inside its own overrides.
    FileStream inner_;
};

}  // namespace writertest
