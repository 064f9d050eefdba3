/*
 * Explicitly instantiates the packed-to-full processor for DXT decoding here, and its table()
 * returns the YCoCgDXT5toRGBTable converters.
 */
#include "framlith/convert/decode/ImageYCoCgDXT5toRGB.h"

#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"

namespace Framlith {

template class TableDrivenProcessor<ImageYCoCgDXT5toRGB, Tolvane::PackedFrame, Tolvane::FullFrame>;

const PackedToFullTable& ImageYCoCgDXT5toRGB::table() { return YCoCgDXT5toRGBTable(); }

}  // namespace Framlith
