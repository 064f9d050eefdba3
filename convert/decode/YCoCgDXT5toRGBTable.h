/*
 * Declares the accessor for the packed-to-full table that converts YCoCg-DXT5 to RGB.
 */
#pragma once

#include "framlith/flow/ConverterTable.h"

namespace Framlith {

// Callers get a read-only reference to the table, not a copy.
const PackedToFullTable& YCoCgDXT5toRGBTable();

}  // namespace Framlith
