/*
 * Serves a float picture to the host one row at a time, flipping the row order and spreading each
 * pixel's four interleaved values into the row's channels.
 */
#include "host/PictureSource.h"

#include <limits>
#include <stdexcept>

namespace kqxhost {

PictureSource::PictureSource(const cv::Mat& rgba) : picture_(rgba) {
    if (rgba.type() != CV_32FC4)
        throw std::invalid_argument("A picture source needs red, green, blue and alpha floats");
    info_.format(DD::Image::Format(rgba.cols, rgba.rows));
    info_.channels(DD::Image::ChannelSet::rgba());
}

void PictureSource::engine(int y, int x, int r, DD::Image::ChannelMask channels, DD::Image::Row& row) {
    using DD::Image::Channel;
    const Channel order[] = {Channel::Red, Channel::Green, Channel::Blue, Channel::Alpha};
    // Host rows count from the bottom: with 240 rows, host row 0 reads picture row 239.
    const float* source = picture_.ptr<float>(picture_.rows - 1 - y);
    for (int c = 0; c < 4; ++c) {
        float* destination = row.writable(order[c]);
        const bool asked = channels.contains(order[c]);
        // The value of channel c in column i sits at i * 4 + c in the interleaved source row.
        for (int i = x; i < r; ++i)
            destination[i] = asked ? source[static_cast<std::ptrdiff_t>(i) * 4 + c]
                                   : std::numeric_limits<float>::quiet_NaN();
    }
}

}  // namespace kqxhost
