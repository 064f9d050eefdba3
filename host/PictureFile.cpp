#include "host/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "host/FileType.h"

namespace kqxhost {
namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = fileTypeOf(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

void savePicture(const cv::Mat& rgba, const std::string& path) {
    const std::string extension = lowerExtension(path);
    const bool sixteenBit = extension == "png" || extension == "tif" || extension == "tiff";
    if (!sixteenBit && extension != "exr") {
        throw std::runtime_error("Cannot save " + path + ": use .png, .tif, .tiff or .exr");
    }
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    if (sixteenBit) {
        cv::Mat clamped = cv::min(cv::max(bgra, 0.0), 1.0);
        clamped.convertTo(bgra, CV_16U, 65535.0);
    }
    bool written = false;
    try {
        written = cv::imwrite(path, bgra);
    } catch (const cv::Exception& error) {
        throw std::runtime_error("Cannot save " + path + ": " + error.what());
    }
    if (!written) throw std::runtime_error("Cannot save " + path);
}

}  // namespace kqxhost
