#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// One pixel of a decoder's full output: sample type, full scale, channel count and the channel
// positions of R, G, B and alpha (-1: none). A decoder is instantiated per layout so that nothing
// about the output is looked up per pixel.
template <typename SampleT, int FullScale, int Channels, int Red, int Green, int Blue, int Alpha = -1>
struct PixelLayout {
    using Sample = SampleT;
    static constexpr double fullScale = FullScale;
    static constexpr int channels = Channels;
    static constexpr int red = Red;
    static constexpr int green = Green;
    static constexpr int blue = Blue;
    static constexpr int alpha = Alpha;
    static constexpr int openCvType = CV_MAKETYPE(cv::traits::Depth<SampleT>::value, Channels);
};

struct RgbU8 : PixelLayout<std::uint8_t, 255, 3, 0, 1, 2> {};
struct BgrU8 : PixelLayout<std::uint8_t, 255, 3, 2, 1, 0> {};
struct RgbaU8 : PixelLayout<std::uint8_t, 255, 4, 0, 1, 2, 3> {};
struct BgraU8 : PixelLayout<std::uint8_t, 255, 4, 2, 1, 0, 3> {};
struct ArgbU8 : PixelLayout<std::uint8_t, 255, 4, 1, 2, 3, 0> {};
struct RgbU10 : PixelLayout<std::uint16_t, 1023, 3, 0, 1, 2> {};
struct BgrU10 : PixelLayout<std::uint16_t, 1023, 3, 2, 1, 0> {};
struct RgbU12 : PixelLayout<std::uint16_t, 4095, 3, 0, 1, 2> {};
struct BgrU12 : PixelLayout<std::uint16_t, 4095, 3, 2, 1, 0> {};
struct RgbU15plus1 : PixelLayout<std::uint16_t, 32768, 3, 0, 1, 2> {};
struct RgbU16 : PixelLayout<std::uint16_t, 65535, 3, 0, 1, 2> {};
struct BgraU16 : PixelLayout<std::uint16_t, 65535, 4, 2, 1, 0, 3> {};
struct ArgbU15plus1 : PixelLayout<std::uint16_t, 32768, 4, 1, 2, 3, 0> {};
struct BgraF32 : PixelLayout<float, 1, 4, 2, 1, 0, 3> {};

template <typename Layout>
typename Layout::Sample* pixelAt(cv::Mat& image, int row, int column) {
    return image.ptr<typename Layout::Sample>(row) + column * Layout::channels;
}

}  // namespace Framlith
