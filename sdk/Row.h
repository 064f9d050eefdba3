#pragma once

#include <array>
#include <vector>

#include "sdk/Channel.h"
#include "sdk/Export.h"

namespace DD {
namespace Image {

// One row of the picture for the pixels x .. r - 1, one float buffer per channel, indexed by the
// host's x. A row belongs to one thread at a time.
class HOSTSDK_API Row {
public:
    // Throws std::invalid_argument unless 0 <= x <= r.
    Row(int x, int r);

    int left() const { return x_; }
    int right() const { return r_; }

    float* writable(Channel channel);
    const float* operator[](Channel channel) const;

private:
    int x_;
    int r_;
    // Indexes 0 .. r - 1 exist, so a pointer indexed by x never points before its buffer.
    std::array<std::vector<float>, channelCount> buffers_;
};

}  // namespace Image
}  // namespace DD
