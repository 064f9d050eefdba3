#pragma once

#include <opencv2/core.hpp>

#include "sdk/Iop.h"

namespace kqxhost {

// The image operation that feeds a write: serves a picture of red, green, blue, alpha floats (row 0
// at the top) as the host's rows (row 0 at the bottom). Channels that were not asked for are filled
// with NaN, so that a writer reading them shows up in what it writes.
class PictureSource : public DD::Image::Iop {
public:
    explicit PictureSource(const cv::Mat& rgba);

protected:
    void engine(int y, int x, int r, DD::Image::ChannelMask channels, DD::Image::Row& row) override;

private:
    cv::Mat picture_;
};

}  // namespace kqxhost
