#pragma once

#include <cstdint>
#include <sstream>

#include "framlith/mediafile/MediaFileLayout.h"

namespace Framlith::WriterRecords {

// The file header as the writer builds it; the reader keeps its own record without the magic.
class MediaFileHeader {
public:
    MediaFileHeader& clear() { return *this = MediaFileHeader(); }
    // Each field keeps the low bytes of the value, as wide as the field is in the file.
    MediaFileHeader& setMagic(std::uint32_t value) { return assign(magic_, value); }
    MediaFileHeader& setHeaderByte4(std::uint32_t value) { return assign(headerByte4_, value); }
    MediaFileHeader& setHeaderByte5(std::uint32_t value) { return assign(headerByte5_, value); }
    MediaFileHeader& setHeaderVersion(std::uint32_t value) { return assign(headerVersion_, value); }
    MediaFileHeader& setHeaderByte7(std::uint32_t value) { return assign(headerByte7_, value); }
    MediaFileHeader& setMediaHeaderFormat(std::uint32_t value) { return assign(mediaHeaderFormat_, value); }
    MediaFileHeader& setWidth(std::uint32_t value) { return assign(width_, value); }
    MediaFileHeader& setHeight(std::uint32_t value) { return assign(height_, value); }

    std::uint32_t magic() const { return magic_; }
    std::uint8_t headerByte4() const { return headerByte4_; }
    std::uint8_t headerByte5() const { return headerByte5_; }
    std::uint8_t headerVersion() const { return headerVersion_; }
    std::uint8_t headerByte7() const { return headerByte7_; }
    std::uint32_t mediaHeaderFormat() const { return mediaHeaderFormat_; }
    std::uint16_t width() const { return width_; }
    std::uint16_t height() const { return height_; }

    // 20 bytes in file order, 40 when the version is above 1 (the extension is written as zeros).
    std::stringstream serialise() const;

private:
    template <typename Field>
    MediaFileHeader& assign(Field& field, std::uint32_t value) {
        field = static_cast<Field>(value);
        return *this;
    }

    std::uint32_t magic_ = 0;
    std::uint8_t headerByte4_ = 0;
    std::uint8_t headerByte5_ = 0;
    std::uint8_t headerVersion_ = 0;
    std::uint8_t headerByte7_ = 0;
    std::uint32_t mediaHeaderFormat_ = 0;
    std::uint16_t width_ = 0;
    std::uint16_t height_ = 0;
};

// The magic as the 32-bit word whose little-endian bytes spell it.
constexpr std::uint32_t writerMagic = std::uint32_t(MediaFileLayout::magic[0]) |
                                      (std::uint32_t(MediaFileLayout::magic[1]) << 8) |
                                      (std::uint32_t(MediaFileLayout::magic[2]) << 16) |
                                      (std::uint32_t(MediaFileLayout::magic[3]) << 24);

}  // namespace Framlith::WriterRecords
