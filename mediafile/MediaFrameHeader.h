#pragma once

#include <cstdint>

namespace Framlith {

// The frame header as the reader keeps it; its size is the size of the stored pixel data.
struct MediaFrameHeader {
    std::uint16_t width = 0;
    std::uint16_t headerWord1 = 0;
    std::uint16_t height = 0;
};

}  // namespace Framlith
