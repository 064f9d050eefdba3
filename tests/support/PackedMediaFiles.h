#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/MediaFileBytes.h"

namespace testsupport {

// Red, green, blue, alpha as the reader hands them to the host.
using RgbaFloat = std::array<float, 4>;

// A media file of a packed or compressed pixel format, its pixel bytes written out by hand from the
// block layouts, with the picture that reading it must give (row 0 = the first stored row).
struct PackedMediaFile {
    std::string name;
    std::uint32_t code;
    std::uint16_t width;
    std::uint16_t height;
    int bitDepth;
    std::vector<unsigned char> pixels;
    std::vector<RgbaFloat> picture;  // row-major, width x height

    MediaFileParts parts() const {
        MediaFileParts parts;
        parts.code = code;
        parts.width = parts.frameWidth = width;
        parts.height = parts.frameHeight = height;
        parts.pixels = pixels;
        return parts;
    }

    friend void PrintTo(const PackedMediaFile& file, std::ostream* os) { *os << file.name; }
};

namespace packedfiles {

inline float clampUnit(double v) { return static_cast<float>(std::min(1.0, std::max(0.0, v))); }

inline RgbaFloat rgb(double r, double g, double b, double a = 1.0) {
    return {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)};
}

// Samples of `bits` bits as a fraction of full scale.
inline RgbaFloat samples(int bits, double r, double g, double b) {
    const double scale = (1 << bits) - 1;
    return rgb(r / scale, g / scale, b / scale);
}

inline RgbaFloat swapRedBlue(RgbaFloat pixel) {
    std::swap(pixel[0], pixel[2]);
    return pixel;
}

// Full-range Y'CbCr (ITU-T T.871), chroma centred at half the full scale.
inline RgbaFloat fullRangeYCbCr(double y, double cb, double cr, double lumaScale, double chromaScale,
                                double alpha = 1.0) {
    const double luma = y / lumaScale;
    const double blueDifference = cb / chromaScale - 0.5;
    const double redDifference = cr / chromaScale - 0.5;
    return {clampUnit(redDifference * 1.402 + luma),
            clampUnit(luma - blueDifference * 0.34414 - redDifference * 0.71414),
            clampUnit(blueDifference * 1.772 + luma), clampUnit(alpha)};
}

inline RgbaFloat ycbcr8(double y, double cb, double cr) { return fullRangeYCbCr(y, cb, cr, 255, 255); }
inline RgbaFloat ycbcr10(double y, double cb, double cr) { return fullRangeYCbCr(y, cb, cr, 1023, 1023); }
inline RgbaFloat hybrid(double y, double cb, double cr, double a) {
    return fullRangeYCbCr(y, cb, cr, 4095, 1023, a / 1023);
}

inline std::vector<RgbaFloat> swapRedBlue(std::vector<RgbaFloat> picture) {
    for (RgbaFloat& pixel : picture) pixel = swapRedBlue(pixel);
    return picture;
}

// Four DPX-filled words: R only at full scale; only the two ignored low bits; every bit; and
// c0 512, c1 256, c2 1 (word 0x80100004, bit 31 set).
inline const std::vector<unsigned char> dpxFilledWords{
    0x00, 0x00, 0xC0, 0xFF, 0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x00, 0x10, 0x80};
inline const std::vector<RgbaFloat> dpxFilledRgb{
    samples(10, 1023, 0, 0), samples(10, 0, 0, 0), samples(10, 1023, 1023, 1023), samples(10, 512, 256, 1)};

// Two SMPTE ST 2110 pixel groups, one per row: 0x123 0x456 0x789 | 0xABC 0xDEF 0x012, then the
// first sample at full scale.
inline const std::vector<unsigned char> smpte2110Groups{
    0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12, 0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
inline const std::vector<RgbaFloat> smpte2110Rgb{
    samples(12, 0x123, 0x456, 0x789), samples(12, 0xABC, 0xDEF, 0x012),
    samples(12, 4095, 0, 0), samples(12, 0, 0, 0)};

// Alpha endpoints 255 and 0 with pixels 0-7 on indices 0-7 (pixel 5's index crossing from byte 3
// into byte 4), the rest on index 0; every colour index 2, which is neutral chroma at scale 4.
inline const std::vector<unsigned char> ycocgDxt5Block{
    0xFF, 0x00, 0x88, 0xC6, 0xFA, 0x00, 0x00, 0x00, 0x03, 0x84, 0xE3, 0x7B, 0xAA, 0xAA, 0xAA, 0xAA};

inline std::vector<RgbaFloat> greys(const std::vector<int>& codes) {
    std::vector<RgbaFloat> picture;
    for (int code : codes) picture.push_back(samples(8, code, code, code));
    return picture;
}

}  // namespace packedfiles

// One file of each packed or compressed format that the reader accepts.
inline std::vector<PackedMediaFile> packedMediaFiles() {
    using namespace packedfiles;
    return {
        {"rgb-dpx-filled.9qx", 0x1200, 2, 2, 10, dpxFilledWords, dpxFilledRgb},
        {"bgr-dpx-filled.9qx", 0x1202, 2, 2, 10, dpxFilledWords, swapRedBlue(dpxFilledRgb)},
        {"rgb-smpte-2110.kqx", 0x10200, 2, 2, 12, smpte2110Groups, smpte2110Rgb},
        {"bgr-smpte-2110.kqx", 0x10202, 2, 2, 12, smpte2110Groups, swapRedBlue(smpte2110Rgb)},
        // Y0 Cb Y1 Cr per row: black and white at the chroma centre, then a red/blue pair.
        {"yuyv-422.9qx", 0x8, 2, 2, 8, {0x00, 0x80, 0xFF, 0x80, 0x4C, 0xAA, 0x1D, 0xB5},
         {ycbcr8(0, 128, 128), ycbcr8(255, 128, 128), ycbcr8(76, 170, 181), ycbcr8(29, 170, 181)}},
        // Top bytes Cb Y0 Cr Y1, then their low bits: Cb 515 Y0 1023 Cr 515 Y1 3, then
        // Cb 256 Y0 129 Cr 770 Y1 387.
        {"9qx-422.9qx", 0x1108, 2, 2, 10, {0x80, 0xFF, 0x80, 0x00, 0xFF, 0x40, 0x20, 0xC0, 0x60, 0x1B},
         {ycbcr10(1023, 515, 515), ycbcr10(3, 515, 515), ycbcr10(129, 256, 770), ycbcr10(387, 256, 770)}},
        // Word 0 (Cr Y1 A1) then word 1 (A0 Y0 Cb), little-endian; bit 31 set in three of the four.
        {"9qx-4224-hybrid.kqx", 0x1100C, 2, 2, 12,
         {0x00, 0x00, 0x00, 0x80, 0x00, 0xFE, 0xFF, 0xFF, 0x00, 0x01, 0xE0, 0xFF, 0x00, 0x00, 0x10, 0x80},
         {hybrid(4095, 512, 512, 1023), hybrid(0, 512, 512, 0), hybrid(1024, 0, 1023, 512),
          hybrid(2048, 0, 1023, 256)}},
        // Cb Cr and the four lumas (top-left, top-right, bottom-left, bottom-right) of each 2 x 2 block.
        {"9qx-420.9qx", 0x40, 4, 4, 8,
         {0x80, 0x80, 0x0A, 0x3C, 0x6E, 0xA0, 0x00, 0xFF, 0xC8, 0xD2, 0xDC, 0xE6,
          0x80, 0x80, 0x00, 0xFF, 0x00, 0xFF, 0x40, 0xC0, 0x20, 0x40, 0x60, 0x80},
         {ycbcr8(10, 128, 128), ycbcr8(60, 128, 128), ycbcr8(200, 0, 255), ycbcr8(210, 0, 255),
          ycbcr8(110, 128, 128), ycbcr8(160, 128, 128), ycbcr8(220, 0, 255), ycbcr8(230, 0, 255),
          ycbcr8(0, 128, 128), ycbcr8(255, 128, 128), ycbcr8(32, 64, 192), ycbcr8(64, 64, 192),
          ycbcr8(0, 128, 128), ycbcr8(255, 128, 128), ycbcr8(96, 64, 192), ycbcr8(128, 64, 192)}},
        {"ycocg-dxt5.kqx", 0x20000000, 4, 4, 8, ycocgDxt5Block,
         greys({255, 0, 218, 182, 145, 109, 72, 36, 255, 255, 255, 255, 255, 255, 255, 255})},
    };
}

}  // namespace testsupport
