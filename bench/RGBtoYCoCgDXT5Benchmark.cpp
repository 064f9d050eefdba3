#include "bench/EncodeBenchmarkFrames.h"
#include "convert/encode/RGBtoYCoCgDXT5Table.h"

using Tolvane::FrameFormat;

namespace {

void compress(benchmark::State& state, const FrameFormat& destination, const FrameFormat& source) {
    framlithbench::runEncoder(state, Framlith::RGBtoYCoCgDXT5Table(), destination, source);
}

}  // namespace

// 1080 rows are whole 4 x 4 blocks (270 block rows).
BENCHMARK_CAPTURE(compress, BGRA_U8_to_YCoCg_DXT5, FrameFormat::YCoCg_DXT5(), FrameFormat::BGRA_U8())->UseRealTime();
BENCHMARK_CAPTURE(compress, RGB_U8_to_YCoCg_DXT5, FrameFormat::YCoCg_DXT5(), FrameFormat::RGB_U8())->UseRealTime();
BENCHMARK_CAPTURE(compress, RGBA_U8_to_RGB_DXT1, FrameFormat::RGB_DXT1(), FrameFormat::RGBA_U8())->UseRealTime();
