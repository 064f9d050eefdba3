#pragma once

#include <memory>

#include "mediafile/FileStream.h"
#include "mediafile/IFileStream.h"

namespace writertest {

// A real file stream whose write number `failingWrite` (counted from 1), or whose close when that
// is 0, fails as a full disk would: the stream's fail bit is set.
class FailingFileStream : public IFileStream {
public:
    explicit FailingFileStream(int failingWrite) : failingWrite_(failingWrite) {}

    void clear() override {
        inner_.clear();
        failed_ = false;
    }
    bool fail() const override { return failed_ || inner_.fail(); }
    bool good() const override { return !failed_ && inner_.good(); }
    bool eof() const override { return inner_.eof(); }
    std::int64_t gcount() const override { return inner_.gcount(); }
    void read(char* buffer, std::int64_t count) override { inner_.read(buffer, count); }
    void write(const char* buffer, std::int64_t count) override {
        if (++writes_ == failingWrite_)
            failed_ = true;
        else
            inner_.write(buffer, count);
    }
    void seekg(std::int64_t offset, std::ios_base::seekdir direction) override { inner_.seekg(offset, direction); }
    void seekg(std::streampos position) override { inner_.seekg(position); }
    std::streampos tellg() override { return inner_.tellg(); }
    void open(const std::wstring& path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    void open(const std::string& path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    void open(const char* path, std::ios_base::openmode mode) override { inner_.open(path, mode); }
    bool is_open() const override { return inner_.is_open(); }
    void close() override {
        inner_.close();
        if (failingWrite_ == 0)
            failed_ = true;
    }

private:
    FileStream inner_;
    int failingWrite_;
    int writes_ = 0;
    bool failed_ = false;
};

class FailingFileStreamFactory : public IFileStreamFactory {
public:
    explicit FailingFileStreamFactory(int failingWrite) : failingWrite_(failingWrite) {}
    std::unique_ptr<IFileStream> create() override { return std::make_unique<FailingFileStream>(failingWrite_); }

private:
    int failingWrite_;
};

}  // namespace writertest
