/*
 * Builds the channel set holding the first count channels, red first.
 */
#include "sdk/Channel.h"

#include <algorithm>

namespace DD {
namespace Image {

ChannelSet ChannelSet::firstChannels(int count) {
    const int clamped = std::clamp(count, 0, 4);
    // Count is clamped to 0..4, so 3 gives mask 7 (red, green, blue) and 9 gives 15.
    return ChannelSet((1u << clamped) - 1u);
}

}  // namespace Image
}  // namespace DD
