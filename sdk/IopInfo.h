#pragma once

#include "sdk/Channel.h"
#include "sdk/Export.h"

namespace DD {
namespace Image {

// A picture size.
class HOSTSDK_API Format {
public:
    constexpr Format() = default;
    constexpr Format(int width, int height, double pixelAspect = 1.0)
        : width_(width), height_(height), pixelAspect_(pixelAspect) {}

    constexpr int width() const { return width_; }
    constexpr int height() const { return height_; }
    constexpr double pixel_aspect() const { return pixelAspect_; }

private:
    int width_ = 0;
    int height_ = 0;
    double pixelAspect_ = 1.0;
};

// What an image operation produces: its format, channels and the bit depth of its source.
class HOSTSDK_API IopInfo {
public:
    const Format& format() const { return format_; }
    void format(const Format& format) { format_ = format; }
    ChannelSet channels() const { return channels_; }
    void channels(ChannelSet channels) { channels_ = channels; }
    int bitDepth() const { return bitDepth_; }
    void bitDepth(int bits) { bitDepth_ = bits; }

private:
    Format format_;
    ChannelSet channels_;
    int bitDepth_ = 0;
};

}  // namespace Image
}  // namespace DD
