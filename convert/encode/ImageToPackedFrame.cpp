/*
 * Instantiates the table-driven processor for packing once here and gives it PackingTable as its
 * table.
 */
#include "framlith/convert/encode/ImageToPackedFrame.h"

#include "framlith/convert/encode/PackingTable.h"

namespace Framlith {

template class TableDrivenProcessor<ImageToPackedFrame, Tolvane::FullFrame, Tolvane::PackedFrame>;

const FullToPackedTable& ImageToPackedFrame::table() { return PackingTable(); }

}  // namespace Framlith
