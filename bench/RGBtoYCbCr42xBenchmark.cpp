/*
 * Registers one wall-time benchmark per destination and source pair for the RGB-to-YCbCr 4:2:x
 * encoder table, each handed to the shared encoder runner.
 */
#include "bench/EncodeBenchmarkFrames.h"
#include "convert/encode/RGBtoYCbCr42xTable.h"

using Tolvane::FrameFormat;

namespace {

void encode(benchmark::State& state, const FrameFormat& destination, const FrameFormat& source) {
    framlithbench::runEncoder(state, Framlith::RGBtoYCbCr42xTable(), destination, source);
}

}  // namespace

// UseRealTime reports wall time instead of the main thread's CPU time, which would leave out work
// done on other threads.
BENCHMARK_CAPTURE(encode, BGRA_F32_to_YUYV_422, FrameFormat::YUYV_422(), FrameFormat::BGRA_F32())->UseRealTime();
BENCHMARK_CAPTURE(encode, RGB_U8_to_YUYV_422, FrameFormat::YUYV_422(), FrameFormat::RGB_U8())->UseRealTime();
BENCHMARK_CAPTURE(encode, BGRA_F32_to_YCbCr422_U10, FrameFormat::YCbCr422_U10(), FrameFormat::BGRA_F32())->UseRealTime();
BENCHMARK_CAPTURE(encode, BGRA_F32_to_YCbCr420_U8, FrameFormat::YCbCr420_U8(), FrameFormat::BGRA_F32())->UseRealTime();
BENCHMARK_CAPTURE(encode, BGRA_F32_to_YCbCrA4224_U12, FrameFormat::YCbCrA4224_U12(), FrameFormat::BGRA_F32())->UseRealTime();
