#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kqxhost {

// The picture to write, as red, green, blue, alpha floats with row 0 at the top: "pattern:NAME"
// for a built-in test pattern, anything else a picture file read through OpenCV's image codecs
// (8 or 16 bits, grey, colour or colour with alpha; opaque when it has no alpha).
// Throws std::runtime_error when the picture cannot be had.
cv::Mat loadSourcePicture(const std::string& source);

std::vector<std::string> patternNames();

}  // namespace kqxhost
