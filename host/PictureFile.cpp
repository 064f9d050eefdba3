#include "host/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/WholeFileWriter.h"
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
    // Encoded first and written as the media writer writes its files, so that a save that fails
    // keeps the old picture and says why, and a picture reaches a pipe whatever its format.
    std::vector<unsigned char> encoded;
    try {
        if (!cv::imencode("." + extension, bgra, encoded)) throw std::runtime_error("OpenCV could not encode it");
        FileStreamFactory factory;
        Framlith::writeWholeFile(factory, path, {{reinterpret_cast<const char*>(encoded.data()), encoded.size()}});
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot save " + path + ": " + error.what());
    }
}

}  // namespace kqxhost
