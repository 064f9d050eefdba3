#pragma once

#include "flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCoCgDXT5Table();

}  // namespace Framlith
