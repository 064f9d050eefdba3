#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/convert/blocks/BlockBytes.h"
#include "framlith/convert/blocks/Dxt1Block.h"

namespace Framlith {

// "YCoCg-DXT5": 4 x 4 pixels (4r + i, 4c + j), pixel index p = 4 i + j. Byte 0 alpha0, byte 1
// alpha1, bytes 2-7 sixteen 3-bit alpha indices as one 48-bit little-endian field (pixel p at
// bits 3p+2..3p; pixel 5 straddles bytes 3 and 4), bytes 8-15 a Dxt1Block. In YCoCg use the alpha
// half carries Y and the colour endpoints Co (red), Cg (green) and the scale code (blue).
struct Dxt5Block {
    static constexpr std::size_t byteCount = 16;

    std::uint32_t alpha0;
    std::uint32_t alpha1;
    // Low 48 bits used.
    std::uint64_t alphaIndices;
    Dxt1Block colour;

    static Dxt5Block read(const std::uint8_t* bytes) {
        const std::uint64_t indices =
            std::uint64_t{loadLittleEndian16(bytes + 2)} | std::uint64_t{loadLittleEndian32(bytes + 4)} << 16;
        return {bytes[0], bytes[1], indices, Dxt1Block::read(bytes + 8)};
    }

    // alpha0 and alpha1 are taken modulo 256, alphaIndices modulo 2^48.
    void write(std::uint8_t* bytes) const {
        bytes[0] = static_cast<std::uint8_t>(alpha0);
        bytes[1] = static_cast<std::uint8_t>(alpha1);
        storeLittleEndian16(static_cast<std::uint32_t>(alphaIndices), bytes + 2);
        storeLittleEndian32(static_cast<std::uint32_t>(alphaIndices >> 16), bytes + 4);
        colour.write(bytes + 8);
    }

    std::uint32_t alphaIndex(int pixel) const {
        return static_cast<std::uint32_t>(alphaIndices >> (3 * pixel)) & 7u;
    }

    void setAlphaIndex(int pixel, std::uint32_t value) {
        const int shift = 3 * pixel;
        alphaIndices = (alphaIndices & ~(std::uint64_t{7} << shift)) | std::uint64_t{value & 7u} << shift;
    }
};

}  // namespace Framlith
