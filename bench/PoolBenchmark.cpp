// Frame buffers of one size, one after another: what the pool exists for. Compares the pooled
// allocator with OpenCV's standard one for an HD float BGRA frame that is written in full, and
// reports how many resources the pool ends up holding (one: the buffer is reused).
#include <benchmark/benchmark.h>

#include <memory>

#include "frame/HostMemoryResource.h"
#include "frame/ImageFrame.h"
#include "frame/SelfPruningMemoryPool.h"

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

BENCHMARK(PooledFrames);
BENCHMARK(StandardAllocatorFrames);

}  // namespace
