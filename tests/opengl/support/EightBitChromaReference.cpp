/*
 * Computes on the CPU, in double, the colour values that the GPU's 8-bit-chroma decoders should
 * produce from a "YUYV-422" or 10-bit 4:2:2 frame, so that GPU output can be compared against it.
 * codesOf picks each pixel's luma byte and the chroma bytes of its two-pixel block.
 * eightBitChromaReference converts these with the shared YCbCr constants, clamps each colour to
 * 0..1 and writes it in the destination's channel order and scale.
 */
#include "tests/opengl/support/EightBitChromaReference.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framlith/frame/YCbCrCoefficients.h"

namespace testsupport {

using Tolvane::FrameFormat;

namespace {

// One pixel's 8-bit luma and chroma codes.
struct Codes {
    int y, cb, cr;
};

// Pixel x of a block row: "YUYV-422" bytes Y0 Cb Y1 Cr; "9QX-422" bytes Cb Y0 Cr Y1 (the top
// eight bits of each sample), then the low bits.
Codes codesOf(const FrameFormat& source, const std::uint8_t* row, int x) {
    // Odd pixels take the second luma of their pair; both pixels of a pair share one Cb and one
    // Cr.
    const bool right = x % 2 == 1;
    if (source == FrameFormat::YUYV_422()) {
        // Four bytes per pixel pair: x = 5 reads the block at byte 8 and its luma at byte 10.
        const std::uint8_t* block = row + 4 * (x / 2);
        return {block[right ? 2 : 0], block[1], block[3]};
    }
    if (source == FrameFormat::YCbCr422_U10()) {
        // Five bytes per pixel pair: x = 3 reads the block at byte 5 and its luma at byte 8.
        const std::uint8_t* block = row + 5 * (x / 2);
        return {block[right ? 3 : 1], block[0], block[2]};
    }
    throw std::runtime_error("no 8-bit chroma reference for " + toString(source));
}

double unitClamped(double value) { return std::min(std::max(value, 0.0), 1.0); }

}  // namespace

cv::Mat eightBitChromaReference(Tolvane::IImageFrame& input, const FrameFormat& destination) {
    using namespace Framlith::ycbcr;
    const int channels = static_cast<int>(destination.channelFormat.size());
    const double scale = Tolvane::fullScaleValue(destination.channelType);
    // One double sample per destination channel, e.g. four for a BGRA output.
    cv::Mat expected(input.rows(), input.cols(), CV_64FC(channels));
    for (int r = 0; r < input.rows(); ++r)
        for (int x = 0; x < input.cols(); ++x) {
            const Codes codes = codesOf(input.format(), input.image().ptr(r), x);
            const double luma = codes.y / fullScale8;
            // Chroma codes are centred on zero before the GPU's 8-bit offset is added.
            const double u = codes.cb / fullScale8 - chromaCentre + gpuChromaOffset8;
            const double v = codes.cr / fullScale8 - chromaCentre + gpuChromaOffset8;
            const double red = unitClamped(luma + redFromCr * v);
            const double green = unitClamped(luma - gpuGreenFromCb * u - gpuGreenFromCr * v);
            const double blue = unitClamped(luma + blueFromCb * u);
            auto* out = expected.ptr<double>(r) + static_cast<std::ptrdiff_t>(x) * channels;
            for (int c = 0; c < channels; ++c) {
                const char channel = destination.channelFormat[static_cast<std::size_t>(c)];
                // Any channel other than R, G or B, such as alpha, is set to 1.0, which becomes
                // full scale after multiplying.
                const double unit = channel == 'R' ? red : channel == 'G' ? green : channel == 'B' ? blue : 1.0;
                out[c] = unit * scale;
            }
        }
    return expected;
}

}  // namespace testsupport
