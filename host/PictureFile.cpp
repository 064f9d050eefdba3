#include "host/PictureFile.h"

#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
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

// A folder of this process's own in the system's temporary folder (TMPDIR, else /tmp): made under a
// name no one else can have taken, open to no one else, and removed with what it holds.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "kqxhost-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
        path_ = name;
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    ~PrivateFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The picture's bytes in the format its extension names. OpenCV encodes PNG and TIFF in memory, but
// EXR only into a file; left to itself, it would name that file in the shared /tmp, then remove and
// open the name again, which another user could take meanwhile. Here the file is in a folder of this
// process's own.
std::vector<unsigned char> encode(const std::string& extension, const cv::Mat& bgra) {
    std::vector<unsigned char> bytes;
    if (extension != "exr") {
        if (!cv::imencode("." + extension, bgra, bytes))
            throw std::runtime_error("OpenCV could not encode it");
        return bytes;
    }
    const PrivateFolder folder;
    const std::filesystem::path file = folder.path() / "picture.exr";
    if (!cv::imwrite(file.string(), bgra))
        throw std::runtime_error("OpenCV could not encode it");
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad())
        throw std::runtime_error("OpenCV's encoded picture could not be read back");
    return bytes;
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
    try {
        const std::vector<unsigned char> encoded = encode(extension, bgra);
        FileStreamFactory factory;
        Framlith::writeWholeFile(factory, path, {{reinterpret_cast<const char*>(encoded.data()), encoded.size()}});
    } catch (const std::exception& error) {
        throw std::runtime_error("Cannot save " + path + ": " + error.what());
    }
}

}  // namespace kqxhost
