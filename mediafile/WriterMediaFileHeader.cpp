#include "mediafile/WriterMediaFileHeader.h"

#include "mediafile/LittleEndianBytes.h"

namespace Framlith::WriterRecords {

MediaFileHeader& MediaFileHeader::clear() {
    *this = MediaFileHeader();
    return *this;
}

MediaFileHeader& MediaFileHeader::setMagic(std::uint32_t value) {
    magic_ = value;
    return *this;
}

MediaFileHeader& MediaFileHeader::setHeaderByte4(std::uint32_t value) {
    headerByte4_ = static_cast<std::uint8_t>(value);
    return *this;
}

MediaFileHeader& MediaFileHeader::setHeaderByte5(std::uint32_t value) {
    headerByte5_ = static_cast<std::uint8_t>(value);
    return *this;
}

MediaFileHeader& MediaFileHeader::setHeaderVersion(std::uint32_t value) {
    headerVersion_ = static_cast<std::uint8_t>(value);
    return *this;
}

MediaFileHeader& MediaFileHeader::setHeaderByte7(std::uint32_t value) {
    headerByte7_ = static_cast<std::uint8_t>(value);
    return *this;
}

MediaFileHeader& MediaFileHeader::setMediaHeaderFormat(std::uint32_t value) {
    mediaHeaderFormat_ = value;
    return *this;
}

MediaFileHeader& MediaFileHeader::setWidth(std::uint32_t value) {
    width_ = static_cast<std::uint16_t>(value);
    return *this;
}

MediaFileHeader& MediaFileHeader::setHeight(std::uint32_t value) {
    height_ = static_cast<std::uint16_t>(value);
    return *this;
}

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
