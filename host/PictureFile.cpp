#include "host/PictureFile.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/WholeFileWriter.h"
#include "host/ExrEncoding.h"
#include "host/FileType.h"

namespace kqxhost {
namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = fileTypeOf(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// The picture's bytes in the format its extension names, all in memory: nothing is written but the
// target's replacement. PNG and TIFF take 16-bit samples in OpenCV's blue, green, red, alpha order.
std::vector<unsigned char> encode(const std::string& extension, const cv::Mat& rgba) {
    if (extension == "exr")
        return encodeExr(rgba);
    cv::Mat bgra;
    cv::cvtColor(cv::min(cv::max(rgba, 0.0), 1.0), bgra, cv::COLOR_RGBA2BGRA);
    bgra.convertTo(bgra, CV_16U, 65535.0);
    std::vector<unsigned char> bytes;
    if (!cv::imencode("." + extension, bgra, bytes))
        throw std::runtime_error("OpenCV could not encode it");
    return bytes;
}

}  // namespace

void savePicture(const cv::Mat& rgba, const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension != "png" && extension != "tif" && extension != "tiff" && extension != "exr")
        throw std::runtime_error("Cannot save " + path + ": use .png, .tif, .tiff or .exr");
    // Encoded first and written as the media writer writes its files, so that a save that fails
    // keeps the old picture and says why, and a picture reaches a pipe whatever its format.
    try {
        const std::vector<unsigned char> encoded = encode(extension, rgba);
        // An encoder that reports success with nothing to show would leave an empty file.
        if (encoded.empty())
            throw std::runtime_error("the encoder gave no bytes");
        FileStreamFactory factory;
        Framlith::writeWholeFile(factory, path, {{reinterpret_cast<const char*>(encoded.data()), encoded.size()}});
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot save " + path + ": " + error.what());
    }
}

}  // namespace kqxhost
