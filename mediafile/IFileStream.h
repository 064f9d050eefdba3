#pragma once

#include <cstdint>
#include <ios>
#include <memory>
#include <string>

// Base of every stream the media file code reads or writes through.
class IIoStream {
public:
    virtual ~IIoStream() = default;
};

// A file stream whose outcome is reported only through its state bits (those of std::ios_base):
// nothing here throws, callers test fail, good or eof afterwards.
class IFileStream : public IIoStream {
public:
    ~IFileStream() override = default;

    virtual void clear() = 0;
    virtual bool fail() const = 0;
    virtual bool good() const = 0;
    virtual bool eof() const = 0;
    virtual std::int64_t gcount() const = 0;
    virtual void read(char* buffer, std::int64_t count) = 0;
    virtual void write(const char* buffer, std::int64_t count) = 0;
    virtual void seekg(std::int64_t offset, std::ios_base::seekdir direction) = 0;
    virtual void seekg(std::streampos position) = 0;
    virtual std::streampos tellg() = 0;
    virtual void open(const std::wstring& path, std::ios_base::openmode mode) = 0;
    virtual void open(const std::string& path, std::ios_base::openmode mode) = 0;
    virtual void open(const char* path, std::ios_base::openmode mode) = 0;
    virtual bool is_open() const = 0;
    virtual void close() = 0;
};

// Lets the media file code be handed another stream implementation without naming one.
class IFileStreamFactory {
public:
    virtual ~IFileStreamFactory() = default;
    // A new stream, not yet opened.
    virtual std::unique_ptr<IFileStream> create() = 0;
};
