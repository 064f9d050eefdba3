/*
 * Times the DXT decoder table turning YCoCg-DXT5 and RGB-DXT1 blocks into 8-bit BGRA and RGB,
 * source format first in each registration.
 */
#include "bench/ConversionBenchmark.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"

using F = Tolvane::FrameFormat;
using Framlith::YCoCgDXT5toRGBTable;

FRAMLITH_DECODE_BENCHMARK(YCoCgDxt5ToBgraU8, YCoCgDXT5toRGBTable, F::YCoCg_DXT5(), F::BGRA_U8());
FRAMLITH_DECODE_BENCHMARK(YCoCgDxt5ToRgbU8, YCoCgDXT5toRGBTable, F::YCoCg_DXT5(), F::RGB_U8());
FRAMLITH_DECODE_BENCHMARK(RgbDxt1ToRgbU8, YCoCgDXT5toRGBTable, F::RGB_DXT1(), F::RGB_U8());
FRAMLITH_DECODE_BENCHMARK(RgbDxt1ToBgraU8, YCoCgDXT5toRGBTable, F::RGB_DXT1(), F::BGRA_U8());
