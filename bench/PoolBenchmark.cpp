// Frame buffers of one size, one after another: what the pool exists for. Compares the pooled
// allocator with OpenCV's standard one for an HD float BGRA frame that is written in full, and
// reports how many resources the pool ends up holding (one: the buffer is reused).
//
// The first frame has no buffer to reuse: a fresh 4K float BGRA block (132.7 MB) is faulted in
// page by page as a converter writes it. FirstTouch compares a plain heap block (4 KB pages) with
// the pool's own resource (2 MB-aligned, advised as huge pages), written in full on one thread
// and on OpenCV's default number.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include <opencv2/core.hpp>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/SelfPruningMemoryPool.h"

namespace {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using Tolvane::ImageFrame;

void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        FullFrame frame(FrameFormat::BGRA_F32(), 1080, 1920);
        frame.image().setTo(cv::Scalar::all(0.5));  // a converter writes every pixel
        benchmark::DoNotOptimize(frame.image().data);
    }
}

void PooledFrames(benchmark::State& state) {
    auto pool = std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(3);
    ImageFrame::setMemoryPool(pool);
    runFrames(state);
    state.counters["resources"] = static_cast<double>(pool->resourceCount());
    ImageFrame::setMemoryPool(nullptr);
}

void StandardAllocatorFrames(benchmark::State& state) {
    ImageFrame::setMemoryPool(nullptr);
    runFrames(state);
}

constexpr std::size_t uhdFloatFrameBytes = std::size_t{3840} * 2160 * 16;

struct PlainHeapBlock {
    explicit PlainHeapBlock(std::size_t size) : bytes(new std::uint8_t[size]) {}
    std::uint8_t* data() const { return bytes.get(); }
    std::unique_ptr<std::uint8_t[]> bytes;
};

struct PoolResourceBlock {
    explicit PoolResourceBlock(std::size_t size) : resource(nullptr, size) {}
    std::uint8_t* data() const { return static_cast<std::uint8_t*>(resource.data()); }
    HostMemoryResource resource;
};

// Writes every byte in row-sized stripes, spread over OpenCV's threads as a converter's are.
void writeInStripes(std::uint8_t* bytes, std::size_t size) {
    constexpr std::size_t stripe = std::size_t{3840} * 16;
    const int stripes = static_cast<int>(size / stripe);
    cv::parallel_for_(cv::Range(0, stripes), [&](const cv::Range& range) {
        std::memset(bytes + range.start * stripe, 0x3F, (range.end - range.start) * stripe);
    });
}

template <typename Block>
void FirstTouch(benchmark::State& state) {
    const int threads = cv::getNumThreads();
    if (state.range(0) > 0) cv::setNumThreads(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Block block(uhdFloatFrameBytes);
        writeInStripes(block.data(), uhdFloatFrameBytes);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * uhdFloatFrameBytes));
    cv::setNumThreads(threads);
}

BENCHMARK(PooledFrames);
BENCHMARK(StandardAllocatorFrames);
BENCHMARK_TEMPLATE(FirstTouch, PlainHeapBlock)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(FirstTouch, PoolResourceBlock)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
