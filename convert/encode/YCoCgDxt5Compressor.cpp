/*
 * Compresses one 4 x 4 block of CoCgAY bytes into a 16-byte DXT5 block, with luma carried in the
 * alpha half and stretched Co and Cg in the colour endpoints. compressYCoCgDxt5Block runs the
 * steps in a fixed order: bounds, scale, inset, quantise, diagonal choice, then packing and the
 * two index writers. applyCoCgScale rewrites the pixels as well as the endpoints, so every later
 * step, the index writers included, sees stretched chroma. The scale code rides in byte 2 of both
 * endpoints and is packed into their 565 colours.
 */
#include "framlith/convert/encode/YCoCgDxt5Compressor.h"

#include <algorithm>
#include <cstdlib>

namespace Framlith {

void findYCoCgBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max) {
    findChannelBounds<4>(pixels, min, max);
}

void applyCoCgScale(DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max) {
    const int m = std::max({std::abs(min[kCo] - 128), std::abs(min[kCg] - 128), std::abs(max[kCo] - 128),
                            std::abs(max[kCg] - 128)});
    // For example, m = 40 gives scale 2, and m = 20 gives scale 4, so the stretched values stay
    // within 128 of the centre.
    const int scale = m < 32 ? 4 : (m < 64 ? 2 : 1);
    // Scale 4, 2 or 1 gives a code of 24, 8 or 0.
    min[kScale] = max[kScale] = static_cast<std::uint8_t>((scale - 1) * 8);
    // Every value lies within m of 128, so the scaled value never wraps; the mask only says so.
    const auto stretch = [scale](std::uint8_t& v) { v = static_cast<std::uint8_t>(((v - 128) * scale + 128) & 0xFF); };
    for (DxtEndpoint* endpoint : {&min, &max}) {
        stretch((*endpoint)[kCo]);
        stretch((*endpoint)[kCg]);
    }
    for (int i = 0; i < 16; ++i) {
        stretch(pixels.at(i, kCo));
        stretch(pixels.at(i, kCg));
    }
}

namespace {

void insetChannel(DxtEndpoint& min, DxtEndpoint& max, int channel, int rangeBias, int shift) {
    const int lo = min[channel];
    const int hi = max[channel];
    // With Co lo = 100 and hi = 180, d = 73, so min becomes floor(1673 / 16) = 104 and max becomes
    // floor(2807 / 16) = 175. With lo = hi = 100, d = -7, so they become 99 and 100.
    const int d = (hi - lo) - rangeBias;
    min[channel] = static_cast<std::uint8_t>(std::max(shiftRightFloor((lo << shift) + d, shift), 0));
    max[channel] = static_cast<std::uint8_t>(std::min(shiftRightFloor((hi << shift) - d, shift), 255));
}

}  // namespace

void insetYCoCgBounds(DxtEndpoint& min, DxtEndpoint& max) {
    insetChannel(min, max, kCo, 7, 4);
    insetChannel(min, max, kCg, 7, 4);
    insetChannel(min, max, kY, 15, 5);
}

void quantiseCoCgBounds(DxtEndpoint& min, DxtEndpoint& max) {
    for (DxtEndpoint* endpoint : {&min, &max}) {
        (*endpoint)[kCo] = static_cast<std::uint8_t>(widen5((*endpoint)[kCo]));
        (*endpoint)[kCg] = static_cast<std::uint8_t>(widen6((*endpoint)[kCg]));
    }
}

void selectCoCgDiagonal(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max) {
    // This is the midpoint rounded up, so a pixel exactly between the endpoints counts as upper.
    const int midCo = (min[kCo] + 1 + max[kCo]) >> 1;
    const int midCg = (min[kCg] + 1 + max[kCg]) >> 1;
    int otherDiagonal = 0;
    for (int i = 0; i < 16; ++i) {
        // Counts the pixels whose Cg half differs from their Co half.
        otherDiagonal += (pixels.at(i, kCg) >= midCg) != (pixels.at(i, kCo) >= midCo);
    }
    if (otherDiagonal > 8) {
        std::swap(min[kCg], max[kCg]);
    }
}

// The thresholds are compared with all sixteen luma values side by side, as vector code.
void writeAlphaIndices(Dxt5Block& block, const DxtBlockPixels& pixels, std::uint8_t minY, std::uint8_t maxY) {
    const int lo = minY;
    const int hi = maxY;
    // This is half of one of the seven steps between minY and maxY. The thresholds sit midway
    // between neighbouring ramp values.
    const int mid = (hi - lo) / 14;
    std::int16_t thresholds[7];
    thresholds[0] = static_cast<std::int16_t>(lo + mid);
    for (int k = 2; k <= 7; ++k) {
        thresholds[k - 1] = static_cast<std::int16_t>(((8 - k) * lo + (k - 1) * hi) / 7 + mid);
    }
    std::int16_t luma[16];
    std::int16_t atOrBelow[16] = {};
    for (int i = 0; i < 16; ++i) {
        luma[i] = pixels.at(i, kY);
    }
    for (const std::int16_t t : thresholds) {
        for (int i = 0; i < 16; ++i) {
            atOrBelow[i] = static_cast<std::int16_t>(atOrBelow[i] + (luma[i] <= t));
        }
    }
    std::uint64_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        // Above every threshold is alpha0 (index 0), at or below t1 alpha1 (index 1).
        std::uint64_t index = static_cast<std::uint64_t>(atOrBelow[i] + 1) & 7;
        index ^= index < 2;
        indices |= index << (3 * i);
    }
    block.alphaIndices = indices;
}

void compressYCoCgDxt5Block(DxtBlockPixels& pixels, std::uint8_t* block) {
    DxtEndpoint min;
    DxtEndpoint max;
    findYCoCgBounds(pixels, min, max);
    applyCoCgScale(pixels, min, max);
    insetYCoCgBounds(min, max);
    quantiseCoCgBounds(min, max);
    selectCoCgDiagonal(pixels, min, max);

    // alpha0 is maxY, and colour endpoint 0 comes from max, whose Cg may have been swapped with
    // min's.
    Dxt5Block compressed{max[kY], min[kY], 0, {rgb565Of(max[kCo], max[kCg], max[kScale]),
                                                rgb565Of(min[kCo], min[kCg], min[kScale]), 0}};
    writeAlphaIndices(compressed, pixels, min[kY], max[kY]);
    writeCoCgIndices(compressed.colour, pixels, min, max);
    compressed.write(block);
}

}  // namespace Framlith
