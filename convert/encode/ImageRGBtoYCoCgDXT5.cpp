/*
 * Instantiates the table-driven processor for this class once here and points its table at
 * RGBtoYCoCgDXT5Table.
 */
#include "framlith/convert/encode/ImageRGBtoYCoCgDXT5.h"

#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"

namespace Framlith {

template class TableDrivenProcessor<ImageRGBtoYCoCgDXT5, Tolvane::FullFrame, Tolvane::PackedFrame>;

const FullToPackedTable& ImageRGBtoYCoCgDXT5::table() { return RGBtoYCoCgDXT5Table(); }

}  // namespace Framlith
