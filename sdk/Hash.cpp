/*
 * Mixes each byte into the running value: xor the byte in, then multiply by a fixed constant.
 */
#include "sdk/Hash.h"

namespace DD {
namespace Image {

void Hash::append(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 1099511628211ull;
}

}  // namespace Image
}  // namespace DD
