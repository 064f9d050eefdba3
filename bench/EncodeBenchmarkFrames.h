#pragma once

#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include "MediaPipeline/ConverterTable.h"
#include "MediaPipeline/ImageFrame.h"

namespace framlithbench {

// A full HD frame of smooth noise in the format's own range.
inline Tolvane::FullFrame benchmarkFrame(const Tolvane::FrameFormat& format) {
    Tolvane::FullFrame frame(format, 1080, 1920);
    cv::RNG rng(7);
    const double top = frame.image().depth() == CV_32F ? 1.0 : Tolvane::fullScaleValue(format.channelType);
    rng.fill(frame.image(), cv::RNG::UNIFORM, 0.0, top);
    return frame;
}

// Times one table row over a full HD frame; reports pixels per second of wall time, since the
// blocks run on OpenCV's worker threads (the benchmarks are registered with UseRealTime).
inline void runEncoder(benchmark::State& state, const Framlith::FullToPackedTable& table,
                       const Tolvane::FrameFormat& destination, const Tolvane::FrameFormat& source) {
    const Tolvane::FullFrame input = benchmarkFrame(source);
    const Framlith::FullToPackedConverter convert = table.at({destination, source});
    for (auto _ : state) {
        Tolvane::PackedFrame output = convert(input, destination);
        benchmark::DoNotOptimize(output.image().data);
    }
    state.SetItemsProcessed(state.iterations() * input.rows() * input.cols());
}

}  // namespace framlithbench
