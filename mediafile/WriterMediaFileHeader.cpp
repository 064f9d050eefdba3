/*
 * Serialises the writer's file header into a string stream, little-endian and in file order: the
 * magic, four single bytes, the format word, then width and height, each followed by a reserved
 * zero word.
 */
#include "framlith/mediafile/WriterMediaFileHeader.h"

#include "framlith/mediafile/LittleEndianBytes.h"
#include "framlith/mediafile/MediaFileLayout.h"

namespace Framlith::WriterRecords {

using MediaFileLayout::reservedWordBytes;

std::stringstream MediaFileHeader::serialise() const {
    std::stringstream bytes;
    putLittleEndian(bytes, magic_, 4);
    putLittleEndian(bytes, headerByte4_, 1);
    putLittleEndian(bytes, headerByte5_, 1);
    putLittleEndian(bytes, headerVersion_, 1);
    putLittleEndian(bytes, headerByte7_, 1);
    putLittleEndian(bytes, mediaHeaderFormat_, 4);
    putLittleEndian(bytes, width_, 2);
    putZeroBytes(bytes, reservedWordBytes);
    putLittleEndian(bytes, height_, 2);
    putZeroBytes(bytes, reservedWordBytes);
    // Only header versions above 1 carry the extension, and it is written entirely as zeros.
    // Versions 0 and 1 end right after height's reserved word.
    if (headerVersion_ > 1) {
        putZeroBytes(bytes, MediaFileLayout::extensionWordBytes);
        putZeroBytes(bytes, MediaFileLayout::extensionBytes);
    }
    return bytes;
}

}  // namespace Framlith::WriterRecords
