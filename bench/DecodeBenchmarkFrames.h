#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include <opencv2/core.hpp>

#include "MediaPipeline/ConverterTable.h"
#include "MediaPipeline/HostMemoryResource.h"
#include "MediaPipeline/ImageFrame.h"
#include "MediaPipeline/SelfPruningMemoryPool.h"

namespace framlithbench {

// A 1920 x 1080 packed frame of pseudo-random blocks.
inline Tolvane::PackedFrame noiseFrame(const Tolvane::FrameFormat& format) {
    Tolvane::PackedFrame frame(format, 1080, 1920);
    cv::Mat bytes(frame.image().rows, frame.image().cols * static_cast<int>(frame.image().elemSize()), CV_8UC1,
                  frame.image().data, frame.image().step);
    cv::RNG rng(1);
    rng.fill(bytes, cv::RNG::UNIFORM, 0, 256);
    return frame;
}

// Decodes one HD frame per iteration with the table's row for (destination, source), its matrices
// from the pool as in the plug-ins; the thread count is the benchmark's argument (0: OpenCV's default).
inline void decodeFrame(benchmark::State& state, const Framlith::PackedToFullTable& (*table)(),
                        const Tolvane::FrameFormat& source, const Tolvane::FrameFormat& destination) {
    Tolvane::ImageFrame::setMemoryPool(std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(3));
    const int threads = cv::getNumThreads();
    if (state.range(0) > 0) {
        cv::setNumThreads(static_cast<int>(state.range(0)));
    }
    const Tolvane::PackedFrame input = noiseFrame(source);
    const Framlith::PackedToFullConverter convert = table().at({destination, source});
    for (auto _ : state) {
        Tolvane::FullFrame output = convert(input, destination);
        benchmark::DoNotOptimize(output.image().data);
    }
    state.SetItemsProcessed(state.iterations() * 1920 * 1080);
    cv::setNumThreads(threads);
    Tolvane::ImageFrame::setMemoryPool(nullptr);
}

}  // namespace framlithbench

using framlithbench::decodeFrame;

// One benchmark of a table row, on one thread and on OpenCV's default number.
#define FRAMLITH_DECODE_BENCHMARK(name, table, source, destination)                                     \
    BENCHMARK_CAPTURE(decodeFrame, name, table, source, destination)                      \
        ->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()
