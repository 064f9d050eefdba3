#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include <opencv2/core.hpp>

#include "bench/NoiseFrames.h"
#include "framlith/flow/ConverterTable.h"
#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/SelfPruningMemoryPool.h"

namespace framlithbench {

// Converts one 1920 x 1080 frame per iteration with the table's row for (destination, source),
// its matrices from the pool as in the plug-ins; the thread count is the benchmark's argument
// (0: OpenCV's default). Reports pixels per second of wall time, since the blocks run on
// OpenCV's worker threads.
template <typename Input, typename Table>
void timeConversion(benchmark::State& state, const Table& table, const Tolvane::FrameFormat& source,
                    const Tolvane::FrameFormat& destination) {
    Tolvane::ImageFrame::setMemoryPool(std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(3));
    const int threads = cv::getNumThreads();
    if (state.range(0) > 0) {
        cv::setNumThreads(static_cast<int>(state.range(0)));
    }
    {
        Input input(source, 1080, 1920);
        fillNoise(input);
        const auto convert = table.at({destination, source});
        for (auto _ : state) {
            auto output = convert(input, destination);
            benchmark::DoNotOptimize(output.image().data);
        }
        state.SetItemsProcessed(state.iterations() * input.rows() * input.cols());
    }
    cv::setNumThreads(threads);
    Tolvane::ImageFrame::setMemoryPool(nullptr);
}

inline void decodeFrame(benchmark::State& state, const Framlith::PackedToFullTable& (*table)(),
                        const Tolvane::FrameFormat& source, const Tolvane::FrameFormat& destination) {
    timeConversion<Tolvane::PackedFrame>(state, table(), source, destination);
}

inline void encodeFrame(benchmark::State& state, const Framlith::FullToPackedTable& (*table)(),
                        const Tolvane::FrameFormat& source, const Tolvane::FrameFormat& destination) {
    timeConversion<Tolvane::FullFrame>(state, table(), source, destination);
}

}  // namespace framlithbench

using framlithbench::decodeFrame;
using framlithbench::encodeFrame;

// One benchmark of a table row, on one thread and on OpenCV's default number.
#define FRAMLITH_CONVERSION_BENCHMARK(run, name, table, source, destination)                               \
    BENCHMARK_CAPTURE(run, name, table, source, destination)                                             \
        ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
#define FRAMLITH_DECODE_BENCHMARK(name, table, source, destination)                                         \
    FRAMLITH_CONVERSION_BENCHMARK(decodeFrame, name, table, source, destination)
#define FRAMLITH_ENCODE_BENCHMARK(name, table, source, destination)                                         \
    FRAMLITH_CONVERSION_BENCHMARK(encodeFrame, name, table, source, destination)
