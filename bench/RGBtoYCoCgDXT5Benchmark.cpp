/*
 * Times the YCoCg-DXT5 encoder table from 8-bit BGRA, RGB and RGBA sources; the last pair makes
 * RGB-DXT1 blocks with the same table.
 */
#include "bench/ConversionBenchmark.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"

using F = Tolvane::FrameFormat;
using Framlith::RGBtoYCoCgDXT5Table;

// 1080 rows are whole 4 x 4 blocks (270 block rows).
FRAMLITH_ENCODE_BENCHMARK(BGRA_U8_to_YCoCg_DXT5, RGBtoYCoCgDXT5Table, F::BGRA_U8(), F::YCoCg_DXT5());
FRAMLITH_ENCODE_BENCHMARK(RGB_U8_to_YCoCg_DXT5, RGBtoYCoCgDXT5Table, F::RGB_U8(), F::YCoCg_DXT5());
FRAMLITH_ENCODE_BENCHMARK(RGBA_U8_to_RGB_DXT1, RGBtoYCoCgDXT5Table, F::RGBA_U8(), F::RGB_DXT1());
