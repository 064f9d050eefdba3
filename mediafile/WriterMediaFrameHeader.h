#pragma once

#include <cstdint>
#include <sstream>

namespace Framlith::WriterRecords {

// The frame header as the writer builds it.
class MediaFrameHeader {
public:
    // Each keeps the low 16 bits of the value.
    MediaFrameHeader& setWidth(std::uint32_t value) {
        width_ = static_cast<std::uint16_t>(value);
        return *this;
    }
    MediaFrameHeader& setHeight(std::uint32_t value) {
        height_ = static_cast<std::uint16_t>(value);
        return *this;
    }

    std::uint16_t width() const { return width_; }
    std::uint16_t headerWord1() const { return headerWord1_; }
    std::uint16_t height() const { return height_; }

    // 8 bytes: width, headerWord1, height, a zero word.
    std::stringstream serialise() const;

private:
    std::uint16_t width_ = 0;
    std::uint16_t headerWord1_ = 1;
    std::uint16_t height_ = 0;
};

}  // namespace Framlith::WriterRecords
