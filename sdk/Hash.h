#pragma once

#include <cstddef>
#include <cstdint>

#include "sdk/Export.h"

namespace DD {
namespace Image {

// What a file handler adds to the host's hash of an operation's settings.
class HOSTSDK_API Hash {
public:
    void append(const void* data, std::size_t size);
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 14695981039346656037ull;  // FNV-1a offset basis
};

}  // namespace Image
}  // namespace DD
