#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& YCbCr42xToRGBTable();

}  // namespace Framlith
