#pragma once

#include <cstddef>
#include <cstdint>

namespace Framlith {

// "9QX-420": the 2 x 2 pixels (2r, 2c), (2r, 2c+1), (2r+1, 2c), (2r+1, 2c+1) sharing one Cb and
// Cr. Bytes: Cb, Cr, then the luma of top-left, top-right, bottom-left, bottom-right.
struct YCbCr420U8Block {
    static constexpr std::size_t byteCount = 6;

    std::uint8_t cb;
    std::uint8_t cr;
    // Index 2 i + j is the pixel of block row i and block column j.
    std::uint8_t y[4];

    static YCbCr420U8Block read(const std::uint8_t* bytes) {
        return {bytes[0], bytes[1], {bytes[2], bytes[3], bytes[4], bytes[5]}};
    }

    void write(std::uint8_t* bytes) const {
        bytes[0] = cb;
        bytes[1] = cr;
        for (int p = 0; p < 4; ++p) {
            bytes[2 + p] = y[p];
        }
    }
};

}  // namespace Framlith
