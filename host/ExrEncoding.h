#pragma once

#include <vector>

#include <opencv2/core.hpp>

namespace kqxhost {

// Encodes red, green, blue, alpha floats (row 0 at the top) as an OpenEXR file in memory: the
// channels R, G, B and A as 32-bit floats, zip-compressed scan lines, as OpenCV writes a float
// picture. Nothing is written anywhere: OpenCV encodes EXR only through a temporary file, whose
// name another user could take. Throws std::runtime_error with OpenEXR's reason.
std::vector<unsigned char> encodeExr(const cv::Mat& rgba);

}  // namespace kqxhost
