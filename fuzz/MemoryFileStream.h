#pragma once

#include <sstream>
#include <string>

#include "framlith/mediafile/IFileStream.h"

// A file stream over one file held in memory, so that fuzzing leaves nothing on disk. The path is
// ignored: every stream of a factory reads and writes the factory's one file. Opening for writing
// empties it, closing stores what was written; state bits behave as those of a file stream.
class MemoryFileStream : public IFileStream {
public:
    explicit MemoryFileStream(std::string& file) : file_(file) {}

    void clear() override { stream_.clear(); }
    bool fail() const override { return stream_.fail(); }
    bool good() const override { return stream_.good(); }
    bool eof() const override { return stream_.eof(); }
    std::int64_t gcount() const override { return static_cast<std::int64_t>(stream_.gcount()); }
    void read(char* buffer, std::int64_t count) override;
    void write(const char* buffer, std::int64_t count) override;
    void seekg(std::int64_t offset, std::ios_base::seekdir direction) override;
    void seekg(std::streampos position) override { stream_.seekg(position); }
    std::streampos tellg() override { return stream_.tellg(); }
    void open(const std::wstring& path, std::ios_base::openmode mode) override;
    void open(const std::string& path, std::ios_base::openmode mode) override;
    void open(const char* path, std::ios_base::openmode mode) override;
    bool is_open() const override { return open_; }
    void close() override;

private:
    std::string& file_;
    std::stringstream stream_;
    bool open_ = false;
    bool writing_ = false;
};

class MemoryFileStreamFactory : public IFileStreamFactory {
public:
    MemoryFileStreamFactory() = default;
    explicit MemoryFileStreamFactory(std::string file) : file_(std::move(file)) {}

    std::unique_ptr<IFileStream> create() override { return std::make_unique<MemoryFileStream>(file_); }
    const std::string& file() const { return file_; }

private:
    std::string file_;
};
