#pragma once

#include <stdexcept>

#include <opencv2/core.hpp>

namespace Framlith {

// Conversions run only over frames of at least one row and one column; a matrix without either
// is refused whatever its data pointer (a frame over raw data has one even without bytes).
inline void requirePixels(const cv::Mat& image) {
    if (image.empty())
        throw std::runtime_error("no image data in frame");
}

}  // namespace Framlith
