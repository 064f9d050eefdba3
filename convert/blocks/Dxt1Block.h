#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/convert/blocks/BlockBytes.h"

namespace Framlith {

// The three fields of an RGB565 colour: red in bits 15-11, green in 10-5, blue in 4-0.
inline std::uint32_t rgb565Red(std::uint32_t colour) { return colour >> 11 & 0x1Fu; }
inline std::uint32_t rgb565Green(std::uint32_t colour) { return colour >> 5 & 0x3Fu; }
inline std::uint32_t rgb565Blue(std::uint32_t colour) { return colour & 0x1Fu; }

// Each field is masked to its width.
inline std::uint32_t packRgb565(std::uint32_t red5, std::uint32_t green6, std::uint32_t blue5) {
    return (red5 & 0x1Fu) << 11 | (green6 & 0x3Fu) << 5 | (blue5 & 0x1Fu);
}

// Widens a 5- or 6-bit RGB565 field to 8 bits as the DXT decoders do. This is not always
// v x 255 / (2^bits - 1) rounded: the 5-bit fields 20, 25, 29 give 164, 205, 238.
inline std::uint32_t expandRgb565Field5(std::uint32_t v) {
    const std::uint32_t t = 255u * v + 16u;
    return (t + (t >> 5)) >> 5;
}

inline std::uint32_t expandRgb565Field6(std::uint32_t v) {
    const std::uint32_t t = 255u * v + 32u;
    return (t + (t >> 6)) >> 6;
}

struct Rgb888 {
    std::uint32_t red;
    std::uint32_t green;
    std::uint32_t blue;
};

inline Rgb888 expandRgb565(std::uint32_t colour) {
    return {expandRgb565Field5(rgb565Red(colour)), expandRgb565Field6(rgb565Green(colour)),
            expandRgb565Field5(rgb565Blue(colour))};
}

// "RGB-DXT1", and the colour half of a Dxt5Block: 4 x 4 pixels (4r + i, 4c + j), pixel index
// p = 4 i + j. Bytes 0-1 colour0 and 2-3 colour1 (RGB565, little-endian), bytes 4-7 sixteen
// 2-bit palette indices, little-endian, pixel p at bits 2p+1..2p.
struct Dxt1Block {
    static constexpr std::size_t byteCount = 8;

    std::uint32_t colour0;
    std::uint32_t colour1;
    std::uint32_t indices;

    static Dxt1Block read(const std::uint8_t* bytes) {
        return {loadLittleEndian16(bytes), loadLittleEndian16(bytes + 2), loadLittleEndian32(bytes + 4)};
    }

    // colour0 and colour1 are taken modulo 65536.
    void write(std::uint8_t* bytes) const {
        storeLittleEndian16(colour0, bytes);
        storeLittleEndian16(colour1, bytes + 2);
        storeLittleEndian32(indices, bytes + 4);
    }

    std::uint32_t index(int pixel) const { return indices >> (2 * pixel) & 3u; }

    void setIndex(int pixel, std::uint32_t value) {
        indices = (indices & ~(3u << (2 * pixel))) | (value & 3u) << (2 * pixel);
    }
};

}  // namespace Framlith
