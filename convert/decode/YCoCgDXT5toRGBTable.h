#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& YCoCgDXT5toRGBTable();

}  // namespace Framlith
