#pragma once

#include <cstdint>

namespace Framlith {

// Multi-byte block fields are assembled from single bytes so that the stored order, not the
// host's, decides their value; arithmetic stays unsigned so that bit 31 is just another bit.

inline std::uint32_t loadLittleEndian16(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8;
}

inline std::uint32_t loadLittleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

inline void storeLittleEndian16(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void storeLittleEndian32(std::uint32_t value, std::uint8_t* bytes) {
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
    bytes[2] = static_cast<std::uint8_t>(value >> 16);
    bytes[3] = static_cast<std::uint8_t>(value >> 24);
}

// Eight bytes as one number; compilers turn each loop into a single load or store (and a byte
// swap for the big-endian pair).
inline std::uint64_t loadLittleEndian64(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    for (int byte = 7; byte >= 0; --byte) {
        value = value << 8 | bytes[byte];
    }
    return value;
}

inline std::uint64_t loadBigEndian64(const std::uint8_t* bytes) {
    std::uint64_t value = 0;
    for (int byte = 0; byte < 8; ++byte) {
        value = value << 8 | bytes[byte];
    }
    return value;
}

inline void storeLittleEndian64(std::uint64_t value, std::uint8_t* bytes) {
    for (int byte = 0; byte < 8; ++byte) {
        bytes[byte] = static_cast<std::uint8_t>(value >> (8 * byte));
    }
}

inline void storeBigEndian64(std::uint64_t value, std::uint8_t* bytes) {
    for (int byte = 0; byte < 8; ++byte) {
        bytes[byte] = static_cast<std::uint8_t>(value >> (56 - 8 * byte));
    }
}

}  // namespace Framlith
