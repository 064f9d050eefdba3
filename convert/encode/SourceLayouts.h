#pragma once

#include <cstdint>

#include <opencv2/core.hpp>

namespace Framlith {

// How one sample of a full source frame becomes a fraction of full scale. The divisions are
// written as divisions: multiplying by a rounded reciprocal would move codes at exact halves.
struct DivideBy255 {
    static double normalise(std::uint8_t x) { return x / 255.0; }
};
struct DivideBy65535 {
    static double normalise(std::uint16_t x) { return x / 65535.0; }
};
// 2^-15 is exact, so this is x / 32768.
struct TimesOneOver32768 {
    static double normalise(std::uint16_t x) { return x * 3.0517578125e-5; }
};
struct FloatAsIs {
    static double normalise(float x) { return static_cast<double>(x); }
};
// 10- and 12-bit sources are copied bit for bit where their depth equals the destination's.
struct LowBitsOnly {};

// One source pixel: its OpenCV element type, where red, green, blue and alpha sit in it
// (alpha -1 when absent) and how its samples normalise.
template <typename SampleT, int Channels, int RedAt, int GreenAt, int BlueAt, int AlphaAt, typename ScaleT>
struct SourceLayout {
    using Sample = SampleT;
    using Pixel = cv::Vec<SampleT, Channels>;
    using Scale = ScaleT;
    static constexpr int red = RedAt;
    static constexpr int green = GreenAt;
    static constexpr int blue = BlueAt;
    static constexpr int alpha = AlphaAt;
};

//                                 sample         n  R  G  B   A  scale
using RgbU8Source       = SourceLayout<std::uint8_t,  3, 0, 1, 2, -1, DivideBy255>;
using BgrU8Source       = SourceLayout<std::uint8_t,  3, 2, 1, 0, -1, DivideBy255>;
using RgbaU8Source      = SourceLayout<std::uint8_t,  4, 0, 1, 2,  3, DivideBy255>;
using BgraU8Source      = SourceLayout<std::uint8_t,  4, 2, 1, 0,  3, DivideBy255>;
using ArgbU8Source      = SourceLayout<std::uint8_t,  4, 1, 2, 3,  0, DivideBy255>;
using RgbU10Source      = SourceLayout<std::uint16_t, 3, 0, 1, 2, -1, LowBitsOnly>;
using RgbU12Source      = SourceLayout<std::uint16_t, 3, 0, 1, 2, -1, LowBitsOnly>;
using BgrU16Source      = SourceLayout<std::uint16_t, 3, 2, 1, 0, -1, DivideBy65535>;
using BgraU16Source     = SourceLayout<std::uint16_t, 4, 2, 1, 0,  3, DivideBy65535>;
using RgbU15plus1Source = SourceLayout<std::uint16_t, 3, 0, 1, 2, -1, TimesOneOver32768>;
using ArgbU15plus1Source= SourceLayout<std::uint16_t, 4, 1, 2, 3,  0, TimesOneOver32768>;
using RgbF32Source      = SourceLayout<float,         3, 0, 1, 2, -1, FloatAsIs>;
using BgrF32Source      = SourceLayout<float,         3, 2, 1, 0, -1, FloatAsIs>;
using BgraF32Source     = SourceLayout<float,         4, 2, 1, 0,  3, FloatAsIs>;

// The pixel at (row, column), addressed through the row step.
template <typename Layout>
const typename Layout::Pixel& sourcePixel(const cv::Mat& source, int row, int column) {
    return source.ptr<typename Layout::Pixel>(row)[column];
}

template <typename Layout>
double normalisedSample(const typename Layout::Pixel& pixel, int channel) {
    return Layout::Scale::normalise(pixel[channel]);
}

}  // namespace Framlith
