/*
 * Declares the accessor of the table of packing conversions from full frames.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

const FullToPackedTable& PackingTable();

}  // namespace Framlith
