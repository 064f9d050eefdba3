/*
 * Times the unpacking decoder table from filled and packed DPX words and SMPTE 2110 data to float
 * and 16-bit BGRA, plus packed DPX to 12-bit RGB.
 */
#include "bench/ConversionBenchmark.h"
#include "framlith/convert/decode/UnpackingTable.h"

using F = Tolvane::FrameFormat;
using Framlith::UnpackingTable;

FRAMLITH_DECODE_BENCHMARK(DpxFilledToBgraF32, UnpackingTable, F::RGB_DPX_FILLED(), F::BGRA_F32());
FRAMLITH_DECODE_BENCHMARK(DpxFilledToBgraU16, UnpackingTable, F::RGB_DPX_FILLED(), F::BGRA_U16());
FRAMLITH_DECODE_BENCHMARK(DpxPackedToBgraF32, UnpackingTable, F::RGB_DPX_PACKED(), F::BGRA_F32());
FRAMLITH_DECODE_BENCHMARK(DpxPackedToBgraU16, UnpackingTable, F::RGB_DPX_PACKED(), F::BGRA_U16());
// Packed DPX samples are 12 bits wide, the depth of this destination.
FRAMLITH_DECODE_BENCHMARK(DpxPackedToRgbU12, UnpackingTable, F::RGB_DPX_PACKED(), F::RGB_U12());
FRAMLITH_DECODE_BENCHMARK(Smpte2110ToBgraF32, UnpackingTable, F::RGB_SMPTE_2110(), F::BGRA_F32());
FRAMLITH_DECODE_BENCHMARK(Smpte2110ToBgraU16, UnpackingTable, F::RGB_SMPTE_2110(), F::BGRA_U16());
