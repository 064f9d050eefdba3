#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCoCgDXT5Table();

}  // namespace Framlith
