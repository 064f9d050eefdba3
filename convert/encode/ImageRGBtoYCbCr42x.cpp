/*
 * Instantiates the table-driven processor for this class once here and points its table at
 * RGBtoYCbCr42xTable.
 */
#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"

#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"

namespace Framlith {

template class TableDrivenProcessor<ImageRGBtoYCbCr42x, Tolvane::FullFrame, Tolvane::PackedFrame>;

const FullToPackedTable& ImageRGBtoYCbCr42x::table() { return RGBtoYCbCr42xTable(); }

}  // namespace Framlith
