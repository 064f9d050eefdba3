#pragma once

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"

namespace testsupport {

// What the GPU "YUYV-422" encoder computes from a four-channel RGB frame: per pixel
// Y = 0.299 R + 0.587 G + 0.114 B, Cb = 0.5 - 0.169 R - 0.331 G + 0.5 B and
// Cr = 0.5 + 0.5 R - 0.419 G - 0.081 B, each clamped to 0..1, from samples clamped to 0..1; per
// block Y0, the mean Cb, Y1, the mean Cr. In double and unrounded, in 8-bit code units, one
// four-sample element per block. The coefficients are written here rather than taken from the
// library, so that a slip in the library's constants shows.
cv::Mat yuyvEncodingReference(Tolvane::IImageFrame& input, const Tolvane::FrameFormat& destination);

}  // namespace testsupport
