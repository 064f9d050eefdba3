#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCbCr42xTable();

}  // namespace Framlith
