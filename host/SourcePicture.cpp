#include "host/SourcePicture.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "host/InputFile.h"

namespace kqxhost {
namespace {

constexpr int patternWidth = 320;
constexpr int patternHeight = 240;
const std::string patternPrefix = "pattern:";

using Pixel = cv::Vec4f;

// Upper half: eight colour bars at 75 %; lower half: a grey ramp over a red-green-blue sweep.
// Alpha falls from top to bottom.
Pixel barsPixel(int x, int y) {
    const float alpha = 1.0f - static_cast<float>(y) / (patternHeight - 1);
    const float across = static_cast<float>(x) / (patternWidth - 1);
    if (y < patternHeight / 2) {
        const int bar = x * 8 / patternWidth;
        const int bits = 7 - bar;  // white, yellow, cyan, green, magenta, red, blue, black
        const float level = 0.75f;
        return {(bits & 4) ? level : 0.0f, (bits & 2) ? level : 0.0f, (bits & 1) ? level : 0.0f, alpha};
    }
    if (y < patternHeight * 3 / 4)
        return {across, across, across, alpha};
    const float angle = across * 6.2831853f;
    return {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::cos(angle - 2.0943951f),
            0.5f + 0.5f * std::cos(angle + 2.0943951f), alpha};
}

// Smooth colour over the whole area, alpha rising from left to right.
Pixel gradientPixel(int x, int y) {
    const float u = static_cast<float>(x) / (patternWidth - 1);
    const float v = static_cast<float>(y) / (patternHeight - 1);
    return {u, v, 1.0f - 0.5f * (u + v), u};
}

const std::map<std::string, std::function<Pixel(int, int)>>& patterns() {
    static const std::map<std::string, std::function<Pixel(int, int)>> table{
        {"bars", barsPixel},
        {"gradient", gradientPixel},
    };
    return table;
}

cv::Mat drawPattern(const std::string& name) {
    const auto found = patterns().find(name);
    if (found == patterns().end())
        throw std::runtime_error("No built-in pattern " + name);
    cv::Mat picture(patternHeight, patternWidth, CV_32FC4);
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x)
            picture.at<Pixel>(y, x) = found->second(x, y);
    return picture;
}

cv::Mat readPictureFile(const std::string& path) {
    // Opened here first: OpenCV says nothing of why it cannot open a file but a warning of its own,
    // which is not the host's one line; past this, what it opens is the file found here.
    const InputFile file(path);
    if (!file.isOpen())
        throw std::runtime_error(file.openError());
    const cv::Mat stored = cv::imread(file.openedName(), cv::IMREAD_UNCHANGED);
    if (stored.empty())
        throw std::runtime_error("Cannot read the picture " + path + ": not a picture that OpenCV decodes");
    const int depth = stored.depth();
    if (depth != CV_8U && depth != CV_16U)
        throw std::runtime_error("Pictures of 8 or 16 bits per channel only: " + path);
    cv::Mat rgba;
    switch (stored.channels()) {
        case 1: cv::cvtColor(stored, rgba, cv::COLOR_GRAY2RGBA); break;
        case 3: cv::cvtColor(stored, rgba, cv::COLOR_BGR2RGBA); break;
        case 4: cv::cvtColor(stored, rgba, cv::COLOR_BGRA2RGBA); break;
        default: throw std::runtime_error("Unsupported channel count in " + path);
    }
    cv::Mat floats;
    rgba.convertTo(floats, CV_32F, depth == CV_8U ? 1.0 / 255.0 : 1.0 / 65535.0);
    return floats;
}

}  // namespace

cv::Mat loadSourcePicture(const std::string& source) {
    if (source.compare(0, patternPrefix.size(), patternPrefix) == 0)
        return drawPattern(source.substr(patternPrefix.size()));
    return readPictureFile(source);
}

std::vector<std::string> patternNames() {
    std::vector<std::string> names;
    for (const auto& entry : patterns())
        names.push_back(entry.first);
    return names;
}

}  // namespace kqxhost
