#pragma once

#include "flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCbCr42xTable();

}  // namespace Framlith
