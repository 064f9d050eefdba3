#pragma once

#include <cstdint>
#include <ostream>

namespace Framlith {

// Writes the low `byteCount` bytes (at most 8) of `value`, least significant first, whatever the
// host's order.
inline void putLittleEndian(std::ostream& out, std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount && i < 8; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

inline void putZeroBytes(std::ostream& out, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        out.put('\0');
}

// The value of `byteCount` bytes (at most 8) stored least significant first, whatever the host's order.
inline std::uint64_t getLittleEndian(const unsigned char* bytes, int byteCount) {
    std::uint64_t value = 0;
    for (int i = byteCount < 8 ? byteCount : 8; i-- > 0;)
        value = (value << 8) | bytes[i];
    return value;
}

}  // namespace Framlith
