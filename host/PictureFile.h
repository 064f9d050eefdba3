#pragma once

#include <string>

#include <opencv2/core.hpp>

namespace kqxhost {

// Saves red, green, blue, alpha floats (row 0 at the top) in the format the extension names:
// ".png", ".tif" and ".tiff" through OpenCV's image codecs as 16 bits per channel (values clamped
// to [0, 1]), ".exr" through OpenEXR as floats. The picture is encoded in memory, then the file is
// replaced as the media writer replaces one (Framlith::FileReplacement): a save that fails leaves
// an existing file as it was. Throws std::runtime_error "Cannot save PATH: " and the reason for
// another extension or when encoding or writing fails.
void savePicture(const cv::Mat& rgba, const std::string& path);

}  // namespace kqxhost
