/*
 * Maps each supported pair of (colourspace, channel order) layouts to a function that reorders
 * channels or adds or drops alpha, keeping the depth. Most entries run cvtColor with a fixed code.
 * The ARGB entries split the planes and merge three of them, leaving out alpha in plane 0. The
 * table is built on the first call and returned by reference after that, and a lookup by source
 * and target key picks the converter.
 */
#include "framlith/flow/ColourspaceTable.h"

#include <array>
#include <vector>

#include <opencv2/imgproc.hpp>

namespace Framlith {

namespace {

// cvtColor, split and merge refuse empty input; an empty frame converts to an empty frame.
cv::Mat emptyLike(const cv::Mat& image, int channels) {
    // Keeps the input's rows, columns and depth so only the channel count changes; with zero rows
    // or columns nothing is allocated.
    return cv::Mat(image.rows, image.cols, CV_MAKETYPE(image.depth(), channels));
}

cv::Mat convertWithCode(const cv::Mat& image, int code, int outputChannels) {
    if (image.empty())
        return emptyLike(image, outputChannels);
    cv::Mat output;
    // The final 0 lets cvtColor take the output channel count from the code, for example 4 for
    // COLOR_BGR2BGRA.
    cv::cvtColor(image, output, code, 0);
    return output;
}

cv::Mat mergePlanes(const cv::Mat& image, const std::array<int, 3>& order) {
    if (image.empty())
        return emptyLike(image, 3);
    std::vector<cv::Mat> planes;
    cv::split(image, planes);
    cv::Mat output;
    // Picks planes by index: {1, 2, 3} on an ARGB image gives R, G, B, while {3, 2, 1} gives B, G,
    // R.
    cv::merge(std::vector<cv::Mat>{planes[order[0]], planes[order[1]], planes[order[2]]}, output);
    return output;
}

// Swapping channels 0 and 2 is its own inverse, so this one function serves both BGR to RGB and
// RGB to BGR.
cv::Mat convertBGRtoRGB(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_BGR2RGB, 3); }
cv::Mat convertBGRtoBGRA(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_BGR2BGRA, 4); }
cv::Mat convertBGRtoRGBA(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_BGR2RGBA, 4); }
cv::Mat convertBGRAtoBGR(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_BGRA2BGR, 3); }
cv::Mat convertRGBAtoBGR(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_RGBA2BGR, 3); }
cv::Mat convertBGRAtoRGBA(const cv::Mat& image) { return convertWithCode(image, cv::COLOR_BGRA2RGBA, 4); }
cv::Mat convertARGBtoRGB(const cv::Mat& image) { return mergePlanes(image, {1, 2, 3}); }
cv::Mat convertARGBtoBGR(const cv::Mat& image) { return mergePlanes(image, {3, 2, 1}); }

}  // namespace

// Only the relative order matters, so the function names can look reversed. RGB to RGBA uses
// convertBGRtoBGRA, which appends alpha without a swap, and RGB to BGRA uses convertBGRtoRGBA,
// which swaps and appends.
const ColourspaceConverterMap& ColourspaceTable() {
    using CS = Tolvane::Colourspace;
    // clang-format off
    static const ColourspaceConverterMap table{
        {{{CS::RGB,  "RGB"},  {CS::RGB,  "BGR"}},  convertBGRtoRGB},
        {{{CS::RGB,  "RGB"},  {CS::RGBA, "RGBA"}}, convertBGRtoBGRA},
        {{{CS::RGB,  "RGB"},  {CS::RGBA, "BGRA"}}, convertBGRtoRGBA},
        {{{CS::RGB,  "BGR"},  {CS::RGB,  "RGB"}},  convertBGRtoRGB},
        {{{CS::RGB,  "BGR"},  {CS::RGBA, "RGBA"}}, convertBGRtoRGBA},
        {{{CS::RGB,  "BGR"},  {CS::RGBA, "BGRA"}}, convertBGRtoBGRA},
        {{{CS::RGBA, "RGBA"}, {CS::RGB,  "RGB"}},  convertBGRAtoBGR},
        {{{CS::RGBA, "RGBA"}, {CS::RGB,  "BGR"}},  convertRGBAtoBGR},
        {{{CS::RGBA, "RGBA"}, {CS::RGBA, "BGRA"}}, convertBGRAtoRGBA},
        {{{CS::RGBA, "BGRA"}, {CS::RGB,  "RGB"}},  convertRGBAtoBGR},
        {{{CS::RGBA, "BGRA"}, {CS::RGB,  "BGR"}},  convertBGRAtoBGR},
        {{{CS::RGBA, "BGRA"}, {CS::RGBA, "RGBA"}}, convertBGRAtoRGBA},
        {{{CS::RGBA, "ARGB"}, {CS::RGB,  "RGB"}},  convertARGBtoRGB},
        {{{CS::RGBA, "ARGB"}, {CS::RGB,  "BGR"}},  convertARGBtoBGR},
    };
    // clang-format on
    return table;
}

}  // namespace Framlith
