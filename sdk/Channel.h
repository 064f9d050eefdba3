#pragma once

#include "sdk/Export.h"

namespace DD {
namespace Image {

// The host's picture channels; the numbers are the host's.
enum class Channel : int {
    Black = 0,
    Red = 1,
    Green = 2,
    Blue = 3,
    Alpha = 4,
};

constexpr int channelCount = 5;

// A set of channels; channel c is bit c - 1, so red, green, blue and alpha together are 15.
class HOSTSDK_API ChannelSet {
public:
    constexpr ChannelSet() = default;
    constexpr explicit ChannelSet(unsigned mask) : mask_(mask) {}

    static constexpr ChannelSet rgba() { return ChannelSet(15u); }

    constexpr ChannelSet& add(Channel channel) {
        if (channel != Channel::Black) mask_ |= bit(channel);
        return *this;
    }

    constexpr unsigned value() const { return mask_; }
    constexpr bool contains(Channel channel) const {
        return channel != Channel::Black && (mask_ & bit(channel)) != 0;
    }
    constexpr bool operator==(const ChannelSet& other) const { return mask_ == other.mask_; }
    constexpr bool operator!=(const ChannelSet& other) const { return mask_ != other.mask_; }

private:
    static constexpr unsigned bit(Channel channel) { return 1u << (static_cast<int>(channel) - 1); }

    unsigned mask_ = 0;
};

using ChannelMask = const ChannelSet&;

}  // namespace Image
}  // namespace DD
