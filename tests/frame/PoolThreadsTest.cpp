/*
 * Stresses the fixture's pool from several threads at once, through both MemoryBlock and ordinary
 * cv::Mat allocation. Each worker fills every buffer it holds with its own byte pattern and reads
 * it back, so a buffer given to two holders at once shows up as a clash. A third of the matrices
 * are queued to a separate thread that frees them, so releases also cross threads. A second test
 * does the same through OpenCV's own worker threads, and both tests end with no resource left in
 * use.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/MemoryBlock.h"
#include "tests/support/PoolFixture.h"

using namespace Tolvane;
using testsupport::PoolFixture;

namespace {

constexpr int threadCount = 4;
constexpr int rounds = 1500;

// Sizes from a small set, so that threads keep reusing and pruning one another's resources.
int sizeFor(int thread, int round) {
    static const int sizes[] = {0, 1, 48, 300, 1024, 4096};
    // Thread t at round r takes entry (7t + r) mod 6; for example, thread 1 at round 0 takes 1
    // byte, and thread 0 at round 3 takes 300.
    return sizes[(thread * 7 + round) % 6];
}

// Fills, then checks, a buffer with a pattern of its own: two holders of one buffer would clash.
bool fillAndCheck(void* data, std::size_t size, unsigned char pattern) {
    auto* bytes = static_cast<unsigned char*>(data);
    std::memset(bytes, pattern, size);
    // Yielding between the write and the read gives another thread that holds the same buffer a
    // chance to overwrite it.
    std::this_thread::yield();
    for (std::size_t i = 0; i < size; ++i)
        if (bytes[i] != pattern)
            return false;
    return true;
}

// Matrices handed from the threads that make them to the one that frees them.
class MatrixQueue {
public:
    void push(cv::Mat image) {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(std::move(image));
        ready_.notify_one();
    }
    // Blocks until a matrix is queued or the queue is closed, and returns false only when it is
    // closed and empty, so queued matrices are still drained after close.
    bool pop(cv::Mat& image) {
        std::unique_lock<std::mutex> lock(mutex_);
        ready_.wait(lock, [&] { return !queue_.empty() || closed_; });
        if (queue_.empty())
            return false;
        image = std::move(queue_.front());
        queue_.pop_front();
        return true;
    }
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
        // Wakes every waiting pop so that each one sees the closed flag.
        ready_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<cv::Mat> queue_;
    bool closed_ = false;
};

class PoolThreads : public PoolFixture {};

TEST_F(PoolThreads, BlocksAndMatricesFromManyThreadsNeverShareABuffer) {
    std::atomic<int> clashes{0};
    MatrixQueue handedOver;
    std::thread freer([&] {
        cv::Mat image;
        while (handedOver.pop(image))
            image.release();
    });

    std::vector<std::thread> workers;
    for (int t = 0; t < threadCount; ++t) {
        workers.emplace_back([&, t] {
            const auto pattern = static_cast<unsigned char>(0x10 + t);
            for (int round = 0; round < rounds; ++round) {
                const int size = sizeFor(t, round);
                MemoryBlock block(&pool(), static_cast<std::uint64_t>(size));
                // One column more than size, so a size of 0 still makes a matrix that needs a
                // buffer.
                cv::Mat image(1, size + 1, CV_8UC1);
                if (!fillAndCheck(block.data(), block.size(), pattern) ||
                    !fillAndCheck(image.data, image.total(), pattern))
                    ++clashes;
                // The queued copy shares the buffer and keeps it alive after image goes out of
                // scope.
                if (round % 3 == 0)
                    handedOver.push(image);  // freed on another thread
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    // The queue closes only after every worker has pushed its last matrix, so the freer drains
    // them all before it exits.
    handedOver.close();
    freer.join();

    EXPECT_EQ(clashes.load(), 0);
    EXPECT_EQ(resourcesInUse(), 0u);
}

TEST_F(PoolThreads, OpenCvWorkerThreadsAllocateAndFreeThroughThePool) {
    std::atomic<int> failures{0};
    cv::parallel_for_(cv::Range(0, 64), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i) {
            cv::Mat image(8, 8 + i % 5, CV_8UC4, cv::Scalar::all(i % 256));
            cv::Mat copy = image.clone();
            if (cv::countNonZero(copy.reshape(1) != image.reshape(1)) != 0)
                ++failures;
        }
    });
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(resourcesInUse(), 0u);
    // Buffers freed by the workers stay idle in the pool, so it still holds some.
    EXPECT_GT(pool().resourceCount(), 0u);
}

}  // namespace
