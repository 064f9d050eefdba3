#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// "YUYV-422": two pixels of one row, (r, 2c) left and (r, 2c+1) right, sharing one Cb and Cr.
// Bytes: Y0, Cb, Y1, Cr.
struct Yuyv422Block {
    static constexpr std::size_t byteCount = 4;

    std::uint8_t y0;
    std::uint8_t cb;
    std::uint8_t y1;
    std::uint8_t cr;

    static Yuyv422Block read(const std::uint8_t* bytes) { return {bytes[0], bytes[1], bytes[2], bytes[3]}; }

    void write(std::uint8_t* bytes) const {
        bytes[0] = y0;
        bytes[1] = cb;
        bytes[2] = y1;
        bytes[3] = cr;
    }
};

}  // namespace Framlith
