#pragma once

#include "flow/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& YCoCgDXT5toRGBTable();

}  // namespace Framlith
