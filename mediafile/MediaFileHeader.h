#pragma once

#include <cstdint>

namespace Framlith {

// The file header as the reader keeps it: the magic, the reserved words and the extension are
// checked or skipped, not kept.
struct MediaFileHeader {
    std::uint8_t headerByte4 = 0;
    std::uint8_t headerByte5 = 0;
    std::uint8_t headerVersion = 0;
    std::uint8_t headerByte7 = 0;
    std::uint32_t mediaHeaderFormat = 0;
    std::uint16_t width = 0;   // picture width reported to the host
    std::uint16_t height = 0;  // picture height reported to the host
};

}  // namespace Framlith
