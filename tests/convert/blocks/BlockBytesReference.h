#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

// Places a field bit by bit into a block read as one little- or big-endian number, independently
// of the layout code under test. `lowestBit` counts from the number's least significant bit.
inline void placeField(std::vector<std::uint8_t>& bytes, unsigned lowestBit, unsigned width, std::uint32_t value,
                       bool bigEndian) {
    const std::size_t totalBits = bytes.size() * 8;
    for (unsigned i = 0; i < width; ++i) {
        if ((value >> i & 1u) == 0) {
            continue;
        }
        const std::size_t bit = lowestBit + i;
        const std::size_t byte = bigEndian ? (totalBits - 1 - bit) / 8 : bit / 8;
        bytes[byte] = static_cast<std::uint8_t>(bytes[byte] | 1u << (bit % 8));
    }
}

// The bytes that a layout's write produces, over a buffer pre-set to a marker so that unwritten
// bytes show.
template <typename Block>
std::vector<std::uint8_t> writtenBytes(const Block& block) {
    std::vector<std::uint8_t> bytes(Block::byteCount, 0xEE);
    block.write(bytes.data());
    return bytes;
}

}  // namespace testsupport
