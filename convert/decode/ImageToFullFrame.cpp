/*
 * Explicitly instantiates the packed-to-full table-driven processor for unpacking in one place and
 * gives it its converter table.
 */
#include "framlith/convert/decode/ImageToFullFrame.h"

#include "framlith/convert/decode/UnpackingTable.h"

namespace Framlith {

template class TableDrivenProcessor<ImageToFullFrame, Tolvane::PackedFrame, Tolvane::FullFrame>;

const PackedToFullTable& ImageToFullFrame::table() { return UnpackingTable(); }

}  // namespace Framlith
