#pragma once

#include <cerrno>
#include <memory>

#include "framlith/mediafile/IFileStream.h"
#include "tests/mediafile/ForwardingFileStream.h"

namespace writertest {

// A real file stream whose write number `failingWrite` (counted from 1), or whose close when that
// is 0, fails as a full disk would: the stream's fail bit is set and errno says ENOSPC.
class FailingFileStream : public ForwardingFileStream {
public:
    explicit FailingFileStream(int failingWrite) : failingWrite_(failingWrite) {}

    void clear() override {
        inner_.clear();
        failed_ = false;
    }
    bool fail() const override { return failed_ || inner_.fail(); }
    bool good() const override { return !failed_ && inner_.good(); }
    void write(const char* buffer, std::int64_t count) override {
        if (++writes_ == failingWrite_)
            failFull();
        else
            inner_.write(buffer, count);
    }
    void close() override {
        inner_.close();
        if (failingWrite_ == 0)
            failFull();
    }

private:
    void failFull() {
        failed_ = true;
        errno = ENOSPC;
    }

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
