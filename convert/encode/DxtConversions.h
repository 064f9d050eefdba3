#pragma once

#include <stdexcept>
#include <string>

#include "convert/blocks/ForEachElement.h"
#include "convert/encode/CoCgAY.h"
#include "convert/encode/Dxt1Compressor.h"
#include "convert/encode/EncodeBlocks.h"
#include "convert/encode/YCoCgDxt5Compressor.h"

namespace Framlith {

// The DXT functions produce one preset each and say so when asked for another.
inline void requireDxtDestination(const char* kind, const Tolvane::FrameFormat& supported,
                                  const Tolvane::FrameFormat& requested) {
    if (requested != supported) {
        throw std::runtime_error(std::string(kind) + " conversion destination format only supports " +
                                 Tolvane::toString(supported) + ", no support for  " + Tolvane::toString(requested));
    }
}

// Two passes: every pixel to the CoCgAY intermediate, then every 4 x 4 block of it compressed.
// The intermediate is freed on the way out, also when the block size is refused.
template <typename Layout>
Tolvane::PackedFrame convertToYCoCgDxt5(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    requireDxtDestination("DXT5", Tolvane::FrameFormat::YCoCg_DXT5(), outputFormat);
    Tolvane::FullFrame coCgAY(Tolvane::FrameFormat::CoCgAY_U8(), input.rows(), input.cols());
    const cv::Mat& source = input.image();
    if (!source.empty()) {
        requireElementType(source, cv::traits::Type<typename Layout::Pixel>::value, "source");
    }
    forEachElement<cv::Vec4b>(coCgAY.image(), [&source](cv::Vec4b& pixel, const int* position) {
        pixel = rgbToCoCgAY<Layout>(sourcePixel<Layout>(source, position[0], position[1]));
    });
    return encodeBlocks<cv::Vec4b, cv::Vec<std::uint8_t, 16>>(coCgAY, Tolvane::FrameFormat::YCoCg_DXT5(),
                                                              compressYCoCgDxt5Block);
}

inline Tolvane::PackedFrame convertToRgbDxt1(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    requireDxtDestination("DXT1", Tolvane::FrameFormat::RGB_DXT1(), outputFormat);
    return encodeBlocks<cv::Vec4b, cv::Vec<std::uint8_t, 8>>(input, Tolvane::FrameFormat::RGB_DXT1(), compressDxt1Block);
}

}  // namespace Framlith
