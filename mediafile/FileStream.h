#pragma once

#include <filesystem>
#include <fstream>

#include "framlith/mediafile/IFileStream.h"

// The one stream implementation: an adapter over std::fstream, opened by the file system's own
// form of the name.
class FileStream : public IFileStream {
public:
    void clear() override;
    bool fail() const override;
    bool good() const override;
    bool eof() const override;
    std::int64_t gcount() const override;
    void read(char* buffer, std::int64_t count) override;
    void write(const char* buffer, std::int64_t count) override;
    void seekg(std::int64_t offset, std::ios_base::seekdir direction) override;
    void seekg(std::streampos position) override;
    std::streampos tellg() override;
    // Opening an open stream sets the fail bit and keeps the open file; the mode is used as given.
    void open(const std::wstring& path, std::ios_base::openmode mode) override;
    void open(const std::string& path, std::ios_base::openmode mode) override;
    void open(const char* path, std::ios_base::openmode mode) override;
    bool is_open() const override;
    // Closing a stream without an open file sets the fail bit.
    void close() override;

private:
    void openName(const std::filesystem::path& name, std::ios_base::openmode mode);

    std::fstream stream_;
};
