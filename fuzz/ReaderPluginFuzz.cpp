// Drives the reader plug-in through the SDK stand-in on arbitrary files, as the host does: the
// file test on the first bytes, the reader format, the reader, open, then every row from several
// threads at once. Failures must reach the host as reported errors; once open succeeds, every row
// of the picture must be served. The file is an anonymous memory file (memfd), named through
// /proc/self/fd, so that the plug-in's own file streams read it and nothing is left on disk.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framlith/frame/ExactSizeMemoryPool.h"
#include "fuzz/FuzzSupport.h"
#include "plugins/reader/ReaderPlugin.h"
#include "sdk/Read.h"
#include "sdk/Row.h"

namespace {

using fuzzsupport::require;

constexpr int rowThreads = 3;
constexpr std::size_t firstBytesSize = 2048;  // what the host offers the file test

// One memory file for the process, rewritten for each input.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("framlith-fuzz", MFD_CLOEXEC)) { require(fd_ >= 0, "memfd_create failed"); }
    ~MemoryFile() { ::close(fd_); }

    void assign(const std::uint8_t* data, std::size_t size) {
        require(::ftruncate(fd_, 0) == 0, "ftruncate failed");
        std::size_t done = 0;
        while (done < size) {
            const ssize_t count = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            require(count > 0, "pwrite failed");
            done += static_cast<std::size_t>(count);
        }
    }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_ = "/proc/self/fd/" + std::to_string(fd_);
};

void requireNoErrors(const DD::Image::Read& read, const char* step) {
    const std::vector<std::string> errors = read.errors();
    require(errors.empty(), std::string(step) + " reported: " + (errors.empty() ? "" : errors.front()));
}

// Row-step threads that live as long as the process: starting threads for every input would
// cost more than the input itself. Each round runs one task on every thread at once.
class RowThreads {
public:
    RowThreads() {
        for (int t = 0; t < rowThreads; ++t) threads_.emplace_back([this] { serve(); });
    }
    ~RowThreads() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) thread.join();
    }

    void runOnEach(const std::function<void()>& task) {
        std::unique_lock<std::mutex> lock(mutex_);
        task_ = &task;
        busy_ = rowThreads;
        ++round_;
        wake_.notify_all();
        done_.wait(lock, [this] { return busy_ == 0; });
        task_ = nullptr;
    }

private:
    void serve() {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            const std::function<void()>& task = *task_;
            lock.unlock();
            task();
            lock.lock();
            if (--busy_ == 0) done_.notify_one();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void()>* task_ = nullptr;
    std::uint64_t round_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
};

void requestEveryRow(DD::Image::Read& read) {
    static RowThreads threads;
    const int width = read.info().format().width();
    const int height = read.info().format().height();
    std::atomic<int> next{0};
    threads.runOnEach([&] {
        DD::Image::Row row(0, width);
        for (int y = next++; y < height; y = next++) read.get(y, 0, width, read.info().channels(), row);
    });
    requireNoErrors(read, "the row step of an opened reader");
}

void host(const MemoryFile& file, const std::uint8_t* data, std::size_t size) {
    const int firstBytes = static_cast<int>(std::min(size, firstBytesSize));
    if (!kqxReaderPlugin::testFile(file.fd(), data, firstBytes)) return;
    DD::Image::Read read(file.path().c_str());
    std::unique_ptr<DD::Image::ReaderFormat> format(kqxReaderPlugin::createReaderFormat(&read));
    std::unique_ptr<DD::Image::Reader> reader(kqxReaderPlugin::createReader(&read, file.fd(), data, firstBytes));
    if (!read.errors().empty()) return;
    read.attach(reader.get());
    reader->open();
    if (!read.errors().empty()) return;
    requestEveryRow(read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Framlith::installExactSizeMemoryPool();
    static MemoryFile file;
    file.assign(data, size);
    host(file, data, size);
    return 0;
}
