/*
 * Explicitly instantiates the packed-to-full processor for YCbCr 4:2:x decoding here, and its
 * table() returns the YCbCr42xToRGBTable converters.
 */
#include "framlith/convert/decode/ImageYCbCr42xToRGB.h"

#include "framlith/convert/decode/YCbCr42xToRGBTable.h"

namespace Framlith {

template class TableDrivenProcessor<ImageYCbCr42xToRGB, Tolvane::PackedFrame, Tolvane::FullFrame>;

const PackedToFullTable& ImageYCbCr42xToRGB::table() { return YCbCr42xToRGBTable(); }

}  // namespace Framlith
