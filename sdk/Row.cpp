/*
 * Allocates one zeroed float buffer per channel covering indexes 0 to r - 1, so a row is addressed
 * by host x.
 */
#include "sdk/Row.h"

#include <stdexcept>
#include <string>

namespace DD {
namespace Image {

Row::Row(int x, int r) : x_(x), r_(r) {
    if (x < 0 || r < x) {
        throw std::invalid_argument("Row range " + std::to_string(x) + " .. " + std::to_string(r) + " is invalid");
    }
    // Each buffer has r entries, not r - x, so x=10, r=20 allocates 20 floats and index 15 is
    // valid.
    for (auto& buffer : buffers_) buffer.assign(static_cast<std::size_t>(r), 0.0f);
}

// at() throws std::out_of_range for a channel outside the enum's range.
float* Row::writable(Channel channel) { return buffers_.at(static_cast<std::size_t>(channel)).data(); }

const float* Row::operator[](Channel channel) const {
    return buffers_.at(static_cast<std::size_t>(channel)).data();
}

}  // namespace Image
}  // namespace DD
