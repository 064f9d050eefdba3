#pragma once

#include <opencv2/core.hpp>

#include "framlith/frame/ImageFrame.h"

namespace testsupport {

// What the GPU decoders with 8-bit chroma ("YUYV-422", and "9QX-422" to 8-bit outputs, which read
// the top eight bits of each sample) compute: the CPU decoders' arithmetic in double with Cb and
// Cr moved up by the 8-bit chroma offset and the GPU's six-place green coefficients, clamped to
// 0..1. Unrounded, in the destination's units and channel order, alpha at full scale.
cv::Mat eightBitChromaReference(Tolvane::IImageFrame& input, const Tolvane::FrameFormat& destination);

}  // namespace testsupport
