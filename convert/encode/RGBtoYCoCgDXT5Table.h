/*
 * Declares the accessor for the RGB to YCoCg DXT5 and DXT1 table.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCoCgDXT5Table();

}  // namespace Framlith
