/*
 * Declares the accessor for the RGB to Y'CbCr 4:2:x conversion table.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& RGBtoYCbCr42xTable();

}  // namespace Framlith
