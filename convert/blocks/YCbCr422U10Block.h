#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// "9QX-422": two pixels of one row, (r, 2c) left and (r, 2c+1) right, as four 10-bit samples
// Cb, Y0, Cr, Y1. Bytes 0-3 hold the top 8 bits of Cb, Y0, Cr, Y1; byte 4 their two low bits,
// Cb in bits 7-6, Y0 in 5-4, Cr in 3-2, Y1 in 1-0.
struct YCbCr422U10Block {
    static constexpr std::size_t byteCount = 5;

    std::uint32_t cb;
    std::uint32_t y0;
    std::uint32_t cr;
    std::uint32_t y1;

    static YCbCr422U10Block read(const std::uint8_t* bytes) {
        const std::uint32_t low = bytes[4];
        return {std::uint32_t{bytes[0]} << 2 | low >> 6, std::uint32_t{bytes[1]} << 2 | (low >> 4 & 3u),
                std::uint32_t{bytes[2]} << 2 | (low >> 2 & 3u), std::uint32_t{bytes[3]} << 2 | (low & 3u)};
    }

    // The top 8 bits of each sample (bytes 0-3 alone); byte 4 is not read.
    static YCbCr422U10Block readTopBits(const std::uint8_t* bytes) {
        return {bytes[0], bytes[1], bytes[2], bytes[3]};
    }

    // Samples are taken modulo 1024.
    void write(std::uint8_t* bytes) const {
        bytes[0] = static_cast<std::uint8_t>(cb >> 2);
        bytes[1] = static_cast<std::uint8_t>(y0 >> 2);
        bytes[2] = static_cast<std::uint8_t>(cr >> 2);
        bytes[3] = static_cast<std::uint8_t>(y1 >> 2);
        bytes[4] = static_cast<std::uint8_t>((cb & 3u) << 6 | (y0 & 3u) << 4 | (cr & 3u) << 2 | (y1 & 3u));
    }
};

}  // namespace Framlith
