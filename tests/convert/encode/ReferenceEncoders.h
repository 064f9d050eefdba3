/*
 * Maps a source layout and a destination format to a function that builds the packed frame block
 * by block. The run-time encoderFor picks the layout type, its template picks the per-block
 * operation, and encode() runs that operation over the output Mat with forEach, each call reading
 * the source pixels its block covers. YCoCg-DXT5 first converts the whole frame into an
 * intermediate CoCgAY frame; DXT1 reads four-byte source pixels directly. A null result marks a
 * pair with no reference.
 */
#pragma once

// The straightforward encoders, kept frozen as the reference the fast kernels must match byte for
// byte: one block at a time through cv::Mat::forEach, every sample clamped and rounded on its own.
// Nothing here is shared with the library's kernels beyond the byte layouts of the blocks.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/Dxt1Block.h"
#include "framlith/convert/blocks/Dxt5Block.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/frame/ImageFrame.h"

namespace reference {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using Tolvane::PackedFrame;
using namespace Framlith;

// ---- samples -----------------------------------------------------------------------------------

inline double clampTo(double value, double top) { return std::min(std::max(value, 0.0), top); }

// A NaN is the only value unequal to itself, so it becomes code 0. Inputs are otherwise
// non-negative, so adding 0.5 and truncating rounds half up: 84.47 + 0.5 truncates to 84.
inline std::uint32_t roundedCode(double scaled) {
    if (scaled != scaled) {
        return 0;
    }
    return static_cast<std::uint32_t>(scaled + 0.5);
}

// Values at or above the layout's full scale give 1, while negatives and -inf give 0. A NaN passes
// through, because std::max and std::min return their first argument when a comparison with NaN is
// false; roundedCode then zeroes it.
template <typename Layout>
double unitSample(const typename Layout::Pixel& pixel, int channel) {
    return clampTo(static_cast<double>(pixel[channel]) / Layout::fullScale, 1.0);
}

// ---- Y'CbCr 4:2:x ------------------------------------------------------------------------------

struct YCbCr {
    // Unit-range components. Cb and Cr are offset by 0.5, so a neutral colour gives 0.5 x 255 +
    // 0.5 = 128.
    double y;
    double cb;
    double cr;
};

template <typename Layout>
YCbCr pixelToYCbCr(const typename Layout::Pixel& pixel) {
    const double r = unitSample<Layout>(pixel, Layout::red);
    const double g = unitSample<Layout>(pixel, Layout::green);
    const double b = unitSample<Layout>(pixel, Layout::blue);
    // The parentheses fix the order of the sums, which decides the last bit: for grey 0.5 the luma
    // is 0.49999999999999994, so it rounds to 127 rather than 128.
    return {(0.299 * r + 0.587 * g) + 0.114 * b, ((0.5 * b - 0.168736 * r) - 0.331264 * g) + 0.5,
            ((0.5 * r - 0.418688 * g) - 0.081312 * b) + 0.5};
}

inline std::uint8_t code8(double value) { return static_cast<std::uint8_t>(roundedCode(value * 255.0)); }
// Codes are scaled to 2^n - 1 full scale and rounded, with no offsets or headroom.
inline std::uint32_t code10(double value) { return roundedCode(value * 1023.0); }
inline std::uint32_t code12(double value) { return roundedCode(value * 4095.0); }

// For a 4:2:2 block, position[0] is the pixel row and position[1] the block column. The block at
// column c covers pixels 2c and 2c+1.
template <typename Layout>
const typename Layout::Pixel* pixelPair(const cv::Mat& source, const int* position) {
    return &source.ptr<typename Layout::Pixel>(position[0])[2 * position[1]];
}

template <typename Layout>
void yuyv422(const cv::Mat& source, const int* position, cv::Vec4b& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    // Chroma is the mean of the pair before rounding; luma is coded per pixel.
    Yuyv422Block{code8(left.y), code8((left.cb + right.cb) * 0.5), code8(right.y), code8((left.cr + right.cr) * 0.5)}
        .write(block.val);
}

template <typename Layout>
void yCbCr422U10(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 5>& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    // The 10-bit block takes its fields in the order Cb, Y0, Cr, Y1.
    YCbCr422U10Block{code10((left.cb + right.cb) * 0.5), code10(left.y), code10((left.cr + right.cr) * 0.5),
                     code10(right.y)}
        .write(block.val);
}

template <typename Layout>
void yCbCr420U8(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 6>& block) {
    // Block (r, c) covers rows 2r and 2r+1 and columns 2c and 2c+1. Its four lumas are stored top
    // left, top right, bottom left, bottom right, and the chroma is their mean summed left to
    // right.
    const auto* top = &source.ptr<typename Layout::Pixel>(2 * position[0])[2 * position[1]];
    const auto* bottom = &source.ptr<typename Layout::Pixel>(2 * position[0] + 1)[2 * position[1]];
    const YCbCr p[4] = {pixelToYCbCr<Layout>(top[0]), pixelToYCbCr<Layout>(top[1]), pixelToYCbCr<Layout>(bottom[0]),
                        pixelToYCbCr<Layout>(bottom[1])};
    YCbCr420U8Block{code8((((p[0].cb + p[1].cb) + p[2].cb) + p[3].cb) * 0.25),
                    code8((((p[0].cr + p[1].cr) + p[2].cr) + p[3].cr) * 0.25),
                    {code8(p[0].y), code8(p[1].y), code8(p[2].y), code8(p[3].y)}}
        .write(block.val);
}

template <typename Layout>
void yCbCrA4224U12(const cv::Mat& source, const int* position, cv::Vec2i& block) {
    const auto* pair = pixelPair<Layout>(source, position);
    const YCbCr left = pixelToYCbCr<Layout>(pair[0]);
    const YCbCr right = pixelToYCbCr<Layout>(pair[1]);
    // Unlike the other layouts, chroma comes from the left pixel alone with no averaging. Luma
    // gets 12 bits, and each pixel's alpha is coded at 10 bits.
    YCbCrA4224U12Block{code10(left.cb),
                       code10(left.cr),
                       code12(left.y),
                       code12(right.y),
                       code10(unitSample<Layout>(pair[0], Layout::alpha)),
                       code10(unitSample<Layout>(pair[1], Layout::alpha))}
        .write(reinterpret_cast<std::uint8_t*>(block.val));
}

// ---- DPX and ST 2110 packing --------------------------------------------------------------------

template <typename Layout, int Bits>
std::uint32_t packedCode(typename Layout::Sample x) {
    // Layouts with keepsLowBits keep the sample's low Bits bits unscaled. Others are rescaled from
    // their own full scale, so at 10 bits a unit float 1.0 gives 1023.
    constexpr std::uint32_t fullScale = (1u << Bits) - 1;
    if constexpr (Layout::keepsLowBits) {
        return static_cast<std::uint32_t>(x) & fullScale;
    } else {
        return roundedCode(clampTo(static_cast<double>(x) / Layout::fullScale * fullScale, fullScale));
    }
}

template <typename Layout, bool Rgb, int Bits>
std::array<std::uint32_t, 3> packedPixelCodes(const typename Layout::Pixel& pixel) {
    // Rgb only chooses whether the first code is red or blue; green stays in the middle.
    constexpr int c0 = Rgb ? Layout::red : Layout::blue;
    constexpr int c2 = Rgb ? Layout::blue : Layout::red;
    return {packedCode<Layout, Bits>(pixel[c0]), packedCode<Layout, Bits>(pixel[Layout::green]),
            packedCode<Layout, Bits>(pixel[c2])};
}

template <typename Layout, bool Rgb>
void dpxFilled(const cv::Mat& source, const int* position, std::int32_t& block) {
    // One pixel per 32-bit DPX filled block, at 10 bits.
    const auto c = packedPixelCodes<Layout, Rgb, 10>(source.ptr<typename Layout::Pixel>(position[0])[position[1]]);
    DpxFilledBlock{c[0], c[1], c[2]}.write(reinterpret_cast<std::uint8_t*>(&block));
}

template <typename Layout, bool Rgb, typename TwelveBitBlock>
void twelveBitPair(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 9>& block) {
    // Twelve-bit formats pack two pixels, six codes, into 9 bytes.
    const auto* pixels = pixelPair<Layout>(source, position);
    const auto first = packedPixelCodes<Layout, Rgb, 12>(pixels[0]);
    const auto second = packedPixelCodes<Layout, Rgb, 12>(pixels[1]);
    TwelveBitBlock{{first[0], first[1], first[2], second[0], second[1], second[2]}}.write(block.val);
}

// ---- DXT ----------------------------------------------------------------------------------------

inline int floorShift(int value, int bits) { return value >= 0 ? value >> bits : ~(~value >> bits); }

using Pixels = std::array<std::uint8_t, 64>;
using Endpoint = std::array<std::uint8_t, 4>;

// Keeps the top five bits and repeats the top three below them, giving the value a 5-bit field
// decodes to: 0x80 becomes 0x84 and 0xFF stays 0xFF.
inline int widen5(int v) { return (v & 0xF8) | (v >> 5); }
// Keeps the top six bits and repeats the top two below them: 0x80 becomes 0x82.
inline int widen6(int v) { return (v & 0xFC) | (v >> 6); }
// Drops the low bits to fit the 5-6-5 fields. Which channel lands in which field is the caller's
// choice; DXT5 passes Co, Cg and the scale byte.
inline std::uint32_t rgb565(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return packRgb565(x >> 3, y >> 2, z >> 3);
}

// Copies four rows of four 4-byte pixels, 16 bytes per row, so pixel i of the block sits at bytes
// 4i to 4i+3. This requires an 8-bit four-channel source.
inline Pixels blockPixels(const cv::Mat& pixels, const int* position) {
    Pixels block;
    for (int row = 0; row < 4; ++row) {
        std::memcpy(&block[16 * row], pixels.ptr<cv::Vec4b>(4 * position[0] + row) + 4 * position[1], 16);
    }
    return block;
}

// Only the first Channels channels are scanned; any others keep the starting 255 and 0.
template <int Channels>
void bounds(const Pixels& pixels, Endpoint& min, Endpoint& max) {
    min = {255, 255, 255, 255};
    max = {0, 0, 0, 0};
    for (int i = 0; i < 16; ++i) {
        for (int c = 0; c < Channels; ++c) {
            min[c] = std::min(min[c], pixels[4 * i + c]);
            max[c] = std::max(max[c], pixels[4 * i + c]);
        }
    }
}

template <int Channels>
std::uint32_t indices(const Pixels& pixels, const Endpoint& min, const Endpoint& max) {
    int palette[4][Channels];
    for (int c = 0; c < Channels; ++c) {
        // The palette uses the endpoints as a decoder would widen them, with 6 bits for channel 1
        // and 5 for the rest. Entries 2 and 3 sit a third and two thirds of the way from max to
        // min, truncated.
        const int p0 = c == 1 ? widen6(max[c]) : widen5(max[c]);
        const int p1 = c == 1 ? widen6(min[c]) : widen5(min[c]);
        palette[0][c] = p0;
        palette[1][c] = p1;
        palette[2][c] = (2 * p0 + p1) / 3;
        palette[3][c] = (p0 + 2 * p1) / 3;
    }
    std::uint32_t result = 0;
    for (int i = 0; i < 16; ++i) {
        // The distance to each palette entry is the sum of absolute channel differences.
        int d[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            for (int c = 0; c < Channels; ++c) {
                d[k] += std::abs(palette[k][c] - pixels[4 * i + c]);
            }
        }
        const std::uint32_t b0 = d[0] > d[3];
        const std::uint32_t b1 = d[1] > d[2];
        const std::uint32_t b2 = d[0] > d[2];
        const std::uint32_t b3 = d[1] > d[3];
        const std::uint32_t b4 = d[2] > d[3];
        // Two bits per pixel, with pixel i at bit 2i. For a pixel nearest entry 3, the tests d0 >
        // d3, d1 > d3 and d2 > d3 set b0, b3 and b4, so the index is 2 x 1 + 1 = 3.
        result |= (2u * ((b1 & b2) | (b0 & b3)) + (b0 & b4)) << (2 * i);
    }
    return result;
}

// Alpha is ignored. colour0 is the max endpoint and colour1 the min.
inline void dxt1(const cv::Mat& rgba, const int* position, cv::Vec<std::uint8_t, 8>& block) {
    const Pixels pixels = blockPixels(rgba, position);
    Endpoint min;
    Endpoint max;
    bounds<3>(pixels, min, max);
    for (int c = 0; c < 3; ++c) {
        // Each end moves inward by one sixteenth of the channel's range, so a range of 255 moves
        // each end by 15.
        const int inset = (max[c] - min[c]) >> 4;
        min[c] = static_cast<std::uint8_t>(std::min(min[c] + inset, 255));
        max[c] = static_cast<std::uint8_t>(std::max(max[c] - inset, 0));
    }
    Dxt1Block{rgb565(max[0], max[1], max[2]), rgb565(min[0], min[1], min[2]), indices<3>(pixels, min, max)}.write(
        block.val);
}

// Byte positions within a CoCgAY pixel and a DXT5 endpoint.
enum { kCo = 0, kCg = 1, kScale = 2, kY = 3 };

template <typename Layout>
cv::Vec4b coCgAY(const typename Layout::Pixel& pixel) {
    // Each value gets +2 and is then floor-divided by 4, which floorShift does also for negatives.
    // Blue 255 gives Co = floor(-508 / 4) + 128 = 1. Chroma is centred on 128 and every value is
    // saturated to a byte.
    const int r = pixel[Layout::red];
    const int g = pixel[Layout::green];
    const int b = pixel[Layout::blue];
    return {cv::saturate_cast<std::uint8_t>(floorShift(2 * r - 2 * b + 2, 2) + 128),
            cv::saturate_cast<std::uint8_t>(floorShift(2 * g - r - b + 2, 2) + 128), 127,
            cv::saturate_cast<std::uint8_t>(floorShift(r + 2 * g + b + 2, 2))};
}

// Moves each end inward by (range - rangeBias) / 2^shift and clamps to a byte. For a flat luma of
// 128, d = -15, so min = (4096 - 15) >> 5 = 127 and max = (4096 + 15) >> 5 = 128. A flat block
// still gets two distinct endpoints, the 128 and 127 the grey test expects.
inline void inset(Endpoint& min, Endpoint& max, int channel, int rangeBias, int shift) {
    const int lo = min[channel];
    const int hi = max[channel];
    const int d = (hi - lo) - rangeBias;
    min[channel] = static_cast<std::uint8_t>(std::max(floorShift((lo << shift) + d, shift), 0));
    max[channel] = static_cast<std::uint8_t>(std::min(floorShift((hi << shift) - d, shift), 255));
}

// The thresholds sit about one fourteenth of the range above each ramp value. For lo 0 and hi 255
// they are 18, 54, 90, 127, 163, 200 and 236. Three bits per pixel, with pixel i at bit 3i.
inline std::uint64_t alphaIndices(const Pixels& pixels, int lo, int hi) {
    const int mid = (hi - lo) / 14;
    int thresholds[7];
    thresholds[0] = lo + mid;
    for (int k = 2; k <= 7; ++k) {
        thresholds[k - 1] = ((8 - k) * lo + (k - 1) * hi) / 7 + mid;
    }
    std::uint64_t result = 0;
    for (int i = 0; i < 16; ++i) {
        int atOrBelow = 0;
        for (int t : thresholds) {
            atOrBelow += pixels[4 * i + kY] <= t;
        }
        // Counts 0 to 7 map to 1 to 7 and then 0. The next line swaps 0 and 1 only, so the lowest
        // luma, at or below all seven thresholds, gets 1 (the min endpoint), and the highest gets
        // 0 (the max endpoint).
        std::uint64_t index = static_cast<std::uint64_t>(atOrBelow + 1) & 7;
        index ^= index < 2;
        result |= index << (3 * i);
    }
    return result;
}

inline void yCoCgDxt5(const cv::Mat& coCgAYPixels, const int* position, cv::Vec<std::uint8_t, 16>& block) {
    Pixels pixels = blockPixels(coCgAYPixels, position);
    Endpoint min;
    Endpoint max;
    bounds<4>(pixels, min, max);

    // The scale depends only on the endpoints' distance from 128, not on individual pixels.
    const int m = std::max({std::abs(min[kCo] - 128), std::abs(min[kCg] - 128), std::abs(max[kCo] - 128),
                            std::abs(max[kCg] - 128)});
    const int scale = m < 32 ? 4 : (m < 64 ? 2 : 1);
    // The scale byte is 0, 8 or 24. After rgb565's shift by 3 it becomes the blue field 0, 1 or 3.
    min[kScale] = max[kScale] = static_cast<std::uint8_t>((scale - 1) * 8);
    // The thresholds keep the results within a byte: 31 x 4 = 124 and 63 x 2 = 126 stay inside 128
    // ± 127.
    const auto stretch = [scale](std::uint8_t& v) { v = static_cast<std::uint8_t>(((v - 128) * scale + 128) & 0xFF); };
    for (Endpoint* endpoint : {&min, &max}) {
        stretch((*endpoint)[kCo]);
        stretch((*endpoint)[kCg]);
    }
    // The pixels are stretched like the endpoints, so the indices are measured in the same
    // stretched space.
    for (int i = 0; i < 16; ++i) {
        stretch(pixels[4 * i + kCo]);
        stretch(pixels[4 * i + kCg]);
    }

    // Chroma ends move in by (range - 7) / 16 and luma ends by (range - 15) / 32. These run on the
    // stretched values, before widening.
    inset(min, max, kCo, 7, 4);
    inset(min, max, kCg, 7, 4);
    inset(min, max, kY, 15, 5);
    // Widening here makes the midpoints and the index search use the values the 5- and 6-bit
    // fields decode to.
    for (Endpoint* endpoint : {&min, &max}) {
        (*endpoint)[kCo] = static_cast<std::uint8_t>(widen5((*endpoint)[kCo]));
        (*endpoint)[kCg] = static_cast<std::uint8_t>(widen6((*endpoint)[kCg]));
    }

    // These are the midpoints of each axis, rounded up.
    const int midCo = (min[kCo] + 1 + max[kCo]) >> 1;
    const int midCg = (min[kCg] + 1 + max[kCg]) >> 1;
    int otherDiagonal = 0;
    for (int i = 0; i < 16; ++i) {
        // Counts the pixels that lie on opposite sides of the Co and Cg midpoints. If more than 8
        // of the 16 do, the pixels run along the anti-diagonal, so the Cg endpoints are swapped.
        otherDiagonal += (pixels[4 * i + kCg] >= midCg) != (pixels[4 * i + kCo] >= midCo);
    }
    if (otherDiagonal > 8) {
        std::swap(min[kCg], max[kCg]);
    }

    // The alpha half holds luma with max first. The colour half compares only the Co and Cg
    // channels, and its blue field carries the scale.
    Dxt5Block{max[kY], min[kY], alphaIndices(pixels, min[kY], max[kY]),
              {rgb565(max[kCo], max[kCg], max[kScale]), rgb565(min[kCo], min[kCg], min[kScale]),
               indices<2>(pixels, min, max)}}
        .write(block.val);
}

// ---- whole frames -------------------------------------------------------------------------------

template <typename Block, typename Operation>
PackedFrame encode(const FullFrame& input, const FrameFormat& outputFormat, const Operation& operation) {
    // The output is sized in pixels, while its Mat holds one element per block. Because forEach
    // may run blocks in parallel, each operation writes only its own block.
    PackedFrame output(outputFormat, input.rows(), input.cols());
    const cv::Mat& source = input.image();
    if (!output.image().empty()) {
        output.image().forEach<Block>(
            [&source, &operation](Block& block, const int* position) { operation(source, position, block); });
    }
    return output;
}

template <typename Layout>
PackedFrame yCoCgDxt5Frame(const FullFrame& input, const FrameFormat& outputFormat) {
    // Every pixel is converted to CoCgAY before any block is compressed, and the compressor then
    // reads from this intermediate frame rather than the source.
    FullFrame intermediate(FrameFormat::CoCgAY_U8(), input.rows(), input.cols());
    const cv::Mat& source = input.image();
    if (!intermediate.image().empty()) {
        intermediate.image().forEach<cv::Vec4b>([&source](cv::Vec4b& pixel, const int* position) {
            pixel = coCgAY<Layout>(source.ptr<typename Layout::Pixel>(position[0])[position[1]]);
        });
    }
    return encode<cv::Vec<std::uint8_t, 16>>(intermediate, outputFormat, yCoCgDxt5);
}

using Encoder = PackedFrame (*)(const FullFrame&, const FrameFormat&);

// Turns a compile-time operation into a plain function pointer that matches Encoder.
template <typename Block, auto Operation>
PackedFrame encodeWith(const FullFrame& input, const FrameFormat& outputFormat) {
    return encode<Block>(input, outputFormat, Operation);
}

// The reference for a source layout into `destination`; nullptr where it has none.
template <typename Layout>
Encoder encoderFor(const FrameFormat& destination) {
    using F = FrameFormat;
    if (destination == F::YUYV_422()) return encodeWith<cv::Vec4b, yuyv422<Layout>>;
    if (destination == F::YCbCr422_U10()) return encodeWith<cv::Vec<std::uint8_t, 5>, yCbCr422U10<Layout>>;
    if (destination == F::YCbCr420_U8()) return encodeWith<cv::Vec<std::uint8_t, 6>, yCbCr420U8<Layout>>;
    // Only layouts with an alpha channel get the hybrid encoder.
    if constexpr (Layout::alpha >= 0) {
        if (destination == F::YCbCrA4224_U12()) return encodeWith<cv::Vec2i, yCbCrA4224U12<Layout>>;
    }
    if (destination == F::RGB_DPX_FILLED()) return encodeWith<std::int32_t, dpxFilled<Layout, true>>;
    if (destination == F::BGR_DPX_FILLED()) return encodeWith<std::int32_t, dpxFilled<Layout, false>>;
    using Bytes9 = cv::Vec<std::uint8_t, 9>;
    if (destination == F::RGB_DPX_PACKED()) return encodeWith<Bytes9, twelveBitPair<Layout, true, DpxPackedBlock>>;
    if (destination == F::BGR_DPX_PACKED()) return encodeWith<Bytes9, twelveBitPair<Layout, false, DpxPackedBlock>>;
    if (destination == F::RGB_SMPTE_2110()) return encodeWith<Bytes9, twelveBitPair<Layout, true, Smpte2110Block>>;
    if (destination == F::BGR_SMPTE_2110()) return encodeWith<Bytes9, twelveBitPair<Layout, false, Smpte2110Block>>;
    // DXT encoders exist only for 8-bit layouts. DXT1 also needs four channels, because
    // blockPixels copies four bytes per pixel.
    if constexpr (std::is_same_v<typename Layout::Sample, std::uint8_t>) {
        if (destination == F::YCoCg_DXT5()) return yCoCgDxt5Frame<Layout>;
        if (destination == F::RGB_DXT1() && Layout::channels == 4) return encodeWith<cv::Vec<std::uint8_t, 8>, dxt1>;
    }
    return nullptr;
}

// Turns the run-time source format into a layout type. A source not listed here gives nullptr.
inline Encoder encoderFor(const FrameFormat& destination, const FrameFormat& source) {
    using F = FrameFormat;
    if (source == F::RGB_U8()) return encoderFor<RgbU8>(destination);
    if (source == F::BGR_U8()) return encoderFor<BgrU8>(destination);
    if (source == F::RGBA_U8()) return encoderFor<RgbaU8>(destination);
    if (source == F::BGRA_U8()) return encoderFor<BgraU8>(destination);
    if (source == F::ARGB_U8()) return encoderFor<ArgbU8>(destination);
    if (source == F::RGB_U10()) return encoderFor<RgbU10>(destination);
    if (source == F::BGR_U10()) return encoderFor<BgrU10>(destination);
    if (source == F::RGB_U12()) return encoderFor<RgbU12>(destination);
    if (source == F::BGR_U12()) return encoderFor<BgrU12>(destination);
    if (source == F::RGB_U15plus1()) return encoderFor<RgbU15plus1>(destination);
    if (source == F::ARGB_U15plus1()) return encoderFor<ArgbU15plus1>(destination);
    if (source == F::BGR_U16()) return encoderFor<BgrU16>(destination);
    if (source == F::BGRA_U16()) return encoderFor<BgraU16>(destination);
    if (source == F::RGB_F32()) return encoderFor<RgbF32>(destination);
    if (source == F::BGR_F32()) return encoderFor<BgrF32>(destination);
    if (source == F::BGRA_F32()) return encoderFor<BgraF32>(destination);
    return nullptr;
}

}  // namespace reference
