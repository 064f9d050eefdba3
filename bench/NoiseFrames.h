#pragma once

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"

namespace framlithbench {

// Pseudo-random blocks: any byte is a valid packed input.
inline void fillNoise(Tolvane::PackedFrame& frame) {
    cv::Mat bytes(frame.image().rows, frame.image().cols * static_cast<int>(frame.image().elemSize()), CV_8UC1,
                  frame.image().data, frame.image().step);
    cv::RNG rng(1);
    rng.fill(bytes, cv::RNG::UNIFORM, 0, 256);
}

// Pseudo-random samples within the format's own range.
inline void fillNoise(Tolvane::FullFrame& frame) {
    cv::RNG rng(7);
    const double top = frame.image().depth() == CV_32F ? 1.0 : Tolvane::fullScaleValue(frame.format().channelType);
    rng.fill(frame.image(), cv::RNG::UNIFORM, 0.0, top);
}

}  // namespace framlithbench
