// The bit-depth filter on one 3840 x 2160 frame beside the whole-frame OpenCV pipeline it replaced
// (kept as the tests' reference), on one thread and on OpenCV's default number, frames from the
// pool as in the plug-ins; pixels per second of wall time.
#include <benchmark/benchmark.h>

#include <memory>

#include <opencv2/core.hpp>

#include "bench/NoiseFrames.h"
#include "framlith/flow/BitDepthTable.h"
#include "framlith/flow/ConvertBitDepth.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/InstallMemoryPool.h"
#include "tests/flow/BitDepthReference.h"

namespace {

using F = Tolvane::FrameFormat;

// Installs the memory pool and times convert on one noise-filled 3840 x 2160 frame, then puts back
// the thread count OpenCV had before the run.
template <typename Convert>
void timeFrames(benchmark::State& state, const F& source, const Convert& convert) {
    Framlith::installMemoryPool();
    const int threads = cv::getNumThreads();
    // Arg(1) measures one thread; Arg(0) leaves OpenCV's current count, its default.
    if (state.range(0) > 0) {
        cv::setNumThreads(static_cast<int>(state.range(0)));
    }
    {
        Tolvane::FullFrame input(source, 2160, 3840);
        framlithbench::fillNoise(input);
        for (auto _ : state) {
            benchmark::DoNotOptimize(convert(input));
        }
        // Items are pixels, so the rate is pixels per second: 8,294,400 per iteration.
        state.SetItemsProcessed(state.iterations() * input.rows() * input.cols());
    }
    cv::setNumThreads(threads);
}

void filter(benchmark::State& state, F source, F destination) {
    const Framlith::ConvertBitDepth convertBitDepth(destination);
    timeFrames(state, source, [&](const Tolvane::FullFrame& input) {
        // convert takes a unique_ptr, so each iteration gives it a new FullFrame built from the
        // input's image, and the noise frame outlives the loop.
        return convertBitDepth.convert(std::make_unique<Tolvane::FullFrame>(source, input.image(), false));
    });
}

void wholeFrame(benchmark::State& state, F source, F destination) {
    // The pair of channel types is looked up once, before timing, so the lookup does not count
    // against the whole-frame version.
    const Framlith::BitDepthConversion& conversion = Framlith::BitDepthTable().at({source.channelType, destination.channelType});
    timeFrames(state, source, [&](const Tolvane::FullFrame& input) {
        return bitdepthreference::scaleSamples(input.image(), conversion, destination.channelType);
    });
}

}  // namespace

// Registers the filter and the whole-frame version under the same name, each at one thread and at
// the default count, in milliseconds of wall time.
#define FRAMLITH_BIT_DEPTH_BENCHMARK(name, source, destination)                                              \
    BENCHMARK_CAPTURE(filter, name, source, destination)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime(); \
    BENCHMARK_CAPTURE(wholeFrame, name, source, destination)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()

FRAMLITH_BIT_DEPTH_BENCHMARK(BgraU8ToF32, F::BGRA_U8(), F::BGRA_F32());
FRAMLITH_BIT_DEPTH_BENCHMARK(BgraF32ToU8, F::BGRA_F32(), F::BGRA_U8());
FRAMLITH_BIT_DEPTH_BENCHMARK(RgbU12ToU8, F::RGB_U12(), F::RGB_U8());
FRAMLITH_BIT_DEPTH_BENCHMARK(RgbU12ToF32, F::RGB_U12(), F::RGB_F32());
FRAMLITH_BIT_DEPTH_BENCHMARK(RgbF32ToU12, F::RGB_F32(), F::RGB_U12());
