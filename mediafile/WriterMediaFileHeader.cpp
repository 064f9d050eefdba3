#include "mediafile/WriterMediaFileHeader.h"

#include "mediafile/LittleEndianBytes.h"

namespace Framlith::WriterRecords {

std::stringstream MediaFileHeader::serialise() const {
    std::stringstream bytes;
    putLittleEndian(bytes, magic_, 4);
    putLittleEndian(bytes, headerByte4_, 1);
    putLittleEndian(bytes, headerByte5_, 1);
    putLittleEndian(bytes, headerVersion_, 1);
    putLittleEndian(bytes, headerByte7_, 1);
    putLittleEndian(bytes, mediaHeaderFormat_, 4);
    putLittleEndian(bytes, width_, 2);
    putZeroBytes(bytes, 2);
    putLittleEndian(bytes, height_, 2);
    putZeroBytes(bytes, 2);
    if (headerVersion_ > 1) {
        putZeroBytes(bytes, 4);
        putZeroBytes(bytes, 16);
    }
    return bytes;
}

}  // namespace Framlith::WriterRecords
