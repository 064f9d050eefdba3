/*
 * Registers encode benchmarks for PackingTable rows. Each one packs a 1920 x 1080 full frame to a
 * DPX or SMPTE ST 2110 format, on one thread and on OpenCV's default count.
 */
#include "bench/ConversionBenchmark.h"
#include "convert/encode/PackingTable.h"

using F = Tolvane::FrameFormat;
using Framlith::PackingTable;

FRAMLITH_ENCODE_BENCHMARK(BGRA_F32_to_RGB_DPX_FILLED, PackingTable, F::BGRA_F32(), F::RGB_DPX_FILLED());
FRAMLITH_ENCODE_BENCHMARK(BGRA_F32_to_RGB_SMPTE_2110, PackingTable, F::BGRA_F32(), F::RGB_SMPTE_2110());
FRAMLITH_ENCODE_BENCHMARK(RGB_U10_to_RGB_DPX_FILLED, PackingTable, F::RGB_U10(), F::RGB_DPX_FILLED());
FRAMLITH_ENCODE_BENCHMARK(RGB_U12_to_RGB_DPX_PACKED, PackingTable, F::RGB_U12(), F::RGB_DPX_PACKED());
FRAMLITH_ENCODE_BENCHMARK(BGR_U8_to_BGR_SMPTE_2110, PackingTable, F::BGR_U8(), F::BGR_SMPTE_2110());
