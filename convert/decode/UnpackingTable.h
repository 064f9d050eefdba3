#pragma once

#include "MediaPipeline/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& UnpackingTable();

}  // namespace Framlith
