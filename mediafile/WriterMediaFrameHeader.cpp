#include "mediafile/WriterMediaFrameHeader.h"

#include "mediafile/LittleEndianBytes.h"

namespace Framlith::WriterRecords {

MediaFrameHeader& MediaFrameHeader::setWidth(std::uint32_t value) {
    width_ = static_cast<std::uint16_t>(value);
    return *this;
}

MediaFrameHeader& MediaFrameHeader::setHeight(std::uint32_t value) {
    height_ = static_cast<std::uint16_t>(value);
    return *this;
}

std::stringstream MediaFrameHeader::serialise() const {
    std::stringstream bytes;
    putLittleEndian(bytes, width_, 2);
    putLittleEndian(bytes, headerWord1_, 2);
    putLittleEndian(bytes, height_, 2);
    putZeroBytes(bytes, 2);
    return bytes;
}

}  // namespace Framlith::WriterRecords
