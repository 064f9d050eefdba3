/*
 * Declares an accessor that returns a read-only reference to a PackedToFullTable.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

const PackedToFullTable& YCbCr42xToRGBTable();

}  // namespace Framlith
