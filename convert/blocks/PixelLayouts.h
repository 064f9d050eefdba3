#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// One pixel of a full frame: sample type, full scale, channel count and the channel positions of
// R, G, B and alpha (-1: none). Converters are instantiated per layout so that nothing about a
// pixel is looked up per pixel.
template <typename SampleT, int FullScale, int Channels, int Red, int Green, int Blue, int Alpha = -1>
struct PixelLayout {
    using Sample = SampleT;
    using Pixel = cv::Vec<SampleT, Channels>;
    static constexpr double fullScale = FullScale;
    static constexpr int channels = Channels;
    static constexpr int red = Red;
    static constexpr int green = Green;
    static constexpr int blue = Blue;
    static constexpr int alpha = Alpha;
    static constexpr int openCvType = CV_MAKETYPE(cv::traits::Depth<SampleT>::value, Channels);
    // 10- and 12-bit samples are copied bit for bit into codes of their own depth.
    static constexpr bool keepsLowBits = FullScale == 1023 || FullScale == 4095;

    // A sample as a fraction of full scale. A division, not a product with a rounded reciprocal,
    // which would move codes at exact halves; for 32768 and 1 it is exact either way.
    static double normalise(Sample x) { return static_cast<double>(x) / fullScale; }
};

//                         sample        scale  n  R  G  B  A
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
struct ArgbU15plus1 : PixelLayout<std::uint16_t, 32768, 4, 1, 2, 3, 0> {};
struct RgbU16 : PixelLayout<std::uint16_t, 65535, 3, 0, 1, 2> {};
struct BgrU16 : PixelLayout<std::uint16_t, 65535, 3, 2, 1, 0> {};
struct BgraU16 : PixelLayout<std::uint16_t, 65535, 4, 2, 1, 0, 3> {};
struct RgbF32 : PixelLayout<float, 1, 3, 0, 1, 2> {};
struct BgrF32 : PixelLayout<float, 1, 3, 2, 1, 0> {};
struct BgraF32 : PixelLayout<float, 1, 4, 2, 1, 0, 3> {};

template <typename Layout>
typename Layout::Sample* pixelAt(cv::Mat& image, int row, int column) {
    return image.ptr<typename Layout::Sample>(row) + column * Layout::channels;
}

// The pixel at (row, column), addressed through the row step.
template <typename Layout>
const typename Layout::Pixel& sourcePixel(const cv::Mat& source, int row, int column) {
    return source.ptr<typename Layout::Pixel>(row)[column];
}

template <typename Layout>
double normalisedSample(const typename Layout::Pixel& pixel, int channel) {
    return Layout::normalise(pixel[channel]);
}

}  // namespace Framlith
