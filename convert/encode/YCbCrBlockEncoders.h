#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

#include "convert/blocks/YCbCr420U8Block.h"
#include "convert/blocks/YCbCr422U10Block.h"
#include "convert/blocks/YCbCrA4224U12Block.h"
#include "convert/blocks/Yuyv422Block.h"
#include "convert/encode/YCbCrTransform.h"

namespace Framlith {

// Block operations of the Y'CbCr 4:2:x encoders, one instance per source layout. Each reads the
// source pixels of its block and writes every byte of the block.

// The left and right pixels of a 4:2:2 block.
template <typename Layout>
const typename Layout::Pixel* pixelPair(const cv::Mat& source, const int* position) {
    return &sourcePixel<Layout>(source, position[0], 2 * position[1]);
}

inline std::uint8_t code8(double value) { return static_cast<std::uint8_t>(ycbcrCode(value, ycbcr::fullScale8)); }
inline std::uint32_t code10(double value) { return ycbcrCode(value, ycbcr::fullScale10); }
inline std::uint32_t code12(double value) { return ycbcrCode(value, ycbcr::fullScale12); }

// "YUYV-422": the chroma is the mean of the pair.
template <typename Layout>
void encodeYuyv422Block(const cv::Mat& source, const int* position, cv::Vec4b& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    const Yuyv422Block encoded{code8(left.y), code8((left.cb + right.cb) * 0.5), code8(right.y),
                               code8((left.cr + right.cr) * 0.5)};
    encoded.write(block.val);
}

// "9QX-422": as "YUYV-422" with 10-bit codes.
template <typename Layout>
void encodeYCbCr422U10Block(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 5>& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    const YCbCr422U10Block encoded{code10((left.cb + right.cb) * 0.5), code10(left.y), code10((left.cr + right.cr) * 0.5),
                                   code10(right.y)};
    encoded.write(block.val);
}

// "9QX-420": the chroma is the mean of the four pixels, summed in reading order.
template <typename Layout>
void encodeYCbCr420U8Block(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 6>& block) {
    const auto* top = &sourcePixel<Layout>(source, 2 * position[0], 2 * position[1]);
    const auto* bottom = &sourcePixel<Layout>(source, 2 * position[0] + 1, 2 * position[1]);
    const YCbCr p[4] = {pixelToYCbCr<Layout>(top[0]), pixelToYCbCr<Layout>(top[1]),
                        pixelToYCbCr<Layout>(bottom[0]), pixelToYCbCr<Layout>(bottom[1])};
    const YCbCr420U8Block encoded{code8((((p[0].cb + p[1].cb) + p[2].cb) + p[3].cb) * 0.25),
                                  code8((((p[0].cr + p[1].cr) + p[2].cr) + p[3].cr) * 0.25),
                                  {code8(p[0].y), code8(p[1].y), code8(p[2].y), code8(p[3].y)}};
    encoded.write(block.val);
}

// "9QX-4224-HYBRID": 12-bit luma and 10-bit alpha per pixel; the chroma is the left pixel's
// alone. The layout masks every field to its width.
template <typename Layout>
void encodeYCbCrA4224U12Block(const cv::Mat& source, const int* position, cv::Vec2i& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    const YCbCrA4224U12Block encoded{code10(left.cb),
                                     code10(left.cr),
                                     code12(left.y),
                                     code12(right.y),
                                     code10(unitSample<Layout>(pair[0], Layout::alpha)),
                                     code10(unitSample<Layout>(pair[1], Layout::alpha))};
    encoded.write(reinterpret_cast<std::uint8_t*>(block.val));
}

}  // namespace Framlith
