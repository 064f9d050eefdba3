#include "bench/EncodeBenchmarkFrames.h"
#include "convert/encode/PackingTable.h"

using Tolvane::FrameFormat;

namespace {

void pack(benchmark::State& state, const FrameFormat& destination, const FrameFormat& source) {
    framlithbench::runEncoder(state, Framlith::PackingTable(), destination, source);
}

}  // namespace

BENCHMARK_CAPTURE(pack, BGRA_F32_to_RGB_DPX_FILLED, FrameFormat::RGB_DPX_FILLED(), FrameFormat::BGRA_F32())->UseRealTime();
BENCHMARK_CAPTURE(pack, BGRA_F32_to_RGB_SMPTE_2110, FrameFormat::RGB_SMPTE_2110(), FrameFormat::BGRA_F32())->UseRealTime();
BENCHMARK_CAPTURE(pack, RGB_U10_to_RGB_DPX_FILLED, FrameFormat::RGB_DPX_FILLED(), FrameFormat::RGB_U10())->UseRealTime();
BENCHMARK_CAPTURE(pack, RGB_U12_to_RGB_DPX_PACKED, FrameFormat::RGB_DPX_PACKED(), FrameFormat::RGB_U12())->UseRealTime();
BENCHMARK_CAPTURE(pack, BGR_U8_to_BGR_SMPTE_2110, FrameFormat::BGR_SMPTE_2110(), FrameFormat::BGR_U8())->UseRealTime();
