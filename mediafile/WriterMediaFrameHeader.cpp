/*
 * Serialises the writer's frame header as little-endian 16-bit fields: width, headerWord1 (which
 * the class keeps at 1) and height, then a reserved zero word.
 */
#include "framlith/mediafile/WriterMediaFrameHeader.h"

#include "framlith/mediafile/LittleEndianBytes.h"
#include "framlith/mediafile/MediaFileLayout.h"

namespace Framlith::WriterRecords {

std::stringstream MediaFrameHeader::serialise() const {
    std::stringstream bytes;
    putLittleEndian(bytes, width_, 2);
    putLittleEndian(bytes, headerWord1_, 2);
    putLittleEndian(bytes, height_, 2);
    putZeroBytes(bytes, MediaFileLayout::reservedWordBytes);
    return bytes;
}

}  // namespace Framlith::WriterRecords
