/*
 * Declares the lookup of packed-RGB unpacking conversions by (destination, source).
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& UnpackingTable();

}  // namespace Framlith
