#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <opencv2/core.hpp>

#include "framlith/convert/blocks/Dxt1Block.h"

namespace Framlith {

// `value` >> `bits` rounding toward minus infinity, also for negative values (where the
// language leaves `>>` to the implementation before C++20).
inline int shiftRightFloor(int value, int bits) {
    return value >= 0 ? value >> bits : ~(~value >> bits);
}

// The working set of a DXT compressor: the 16 pixels of one 4 x 4 block, 4 bytes each, row by
// row (pixel i = 4 x row + column), copied out of the matrix so that the block is read once.
struct DxtBlockPixels {
    std::array<std::uint8_t, 64> bytes;

    std::uint8_t& at(int pixel, int channel) { return bytes[4 * pixel + channel]; }
    std::uint8_t at(int pixel, int channel) const { return bytes[4 * pixel + channel]; }
};

// Min or max of one block: same channel order as the pixels.
using DxtEndpoint = std::array<std::uint8_t, 4>;

// The 4 x 4 block whose top-left pixel is `topLeft`, rows `rowBytes` apart, of a 4-byte-per-pixel
// matrix.
inline DxtBlockPixels copyDxtBlock(const std::uint8_t* topLeft, std::size_t rowBytes) {
    DxtBlockPixels block;
    for (int row = 0; row < 4; ++row) {
        std::memcpy(&block.at(4 * row, 0), topLeft + row * rowBytes, 16);
    }
    return block;
}

// Min and max of each of the first `Channels` bytes over the block, starting from 255 and 0.
// The four rows are first reduced byte by byte (one vector min and max per row), then the four
// pixels of what is left.
template <int Channels>
void findChannelBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max) {
    std::uint8_t lo[16];
    std::uint8_t hi[16];
    for (int j = 0; j < 16; ++j) {
        lo[j] = hi[j] = pixels.bytes[j];
    }
    for (int row = 1; row < 4; ++row) {
        for (int j = 0; j < 16; ++j) {
            const std::uint8_t v = pixels.bytes[16 * row + j];
            lo[j] = v < lo[j] ? v : lo[j];
            hi[j] = v > hi[j] ? v : hi[j];
        }
    }
    min = {255, 255, 255, 255};
    max = {0, 0, 0, 0};
    for (int c = 0; c < Channels; ++c) {
        for (int column = 0; column < 4; ++column) {
            min[c] = lo[4 * column + c] < min[c] ? lo[4 * column + c] : min[c];
            max[c] = hi[4 * column + c] > max[c] ? hi[4 * column + c] : max[c];
        }
    }
}

// RGB565 of an 8-bit triple: (x >> 3) << 11 | (y >> 2) << 5 | (z >> 3).
inline std::uint32_t rgb565Of(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
    return packRgb565(x >> 3, y >> 2, z >> 3);
}

// A quantised endpoint channel widened back by bit replication: the compressor's own model of
// the palette (the decoder widens with its rounded rule, which differs by 1 for a few fields).
inline int widen5(int v) { return (v & 0xF8) | (v >> 5); }
inline int widen6(int v) { return (v & 0xFC) | (v >> 6); }

// Sixteen 2-bit palette indices over the first `Channels` channels (Co, Cg; or R, G, B), pixel
// i at bits 2i and 2i + 1. p0 comes from max, p1 from min; channel 1 is the 6-bit one.
// Strict comparisons combined without branches: a tie never goes to the higher-numbered entry.
// The distances are summed for all sixteen pixels side by side so that the loops run as vector
// code; a sum is at most 3 x 255 and fits 16 bits.
template <int Channels>
std::uint32_t colourIndices(const DxtBlockPixels& pixels, const DxtEndpoint& min, const DxtEndpoint& max) {
    int palette[4][Channels];
    for (int c = 0; c < Channels; ++c) {
        const int p0 = c == 1 ? widen6(max[c]) : widen5(max[c]);
        const int p1 = c == 1 ? widen6(min[c]) : widen5(min[c]);
        palette[0][c] = p0;
        palette[1][c] = p1;
        palette[2][c] = (2 * p0 + p1) / 3;
        palette[3][c] = (p0 + 2 * p1) / 3;
    }
    std::int16_t channel[Channels][16];
    for (int c = 0; c < Channels; ++c) {
        for (int i = 0; i < 16; ++i) {
            channel[c][i] = pixels.at(i, c);
        }
    }
    std::int16_t d[4][16] = {};
    for (int k = 0; k < 4; ++k) {
        for (int c = 0; c < Channels; ++c) {
            const auto entry = static_cast<std::int16_t>(palette[k][c]);
            for (int i = 0; i < 16; ++i) {
                const std::int16_t difference = static_cast<std::int16_t>(entry - channel[c][i]);
                d[k][i] = static_cast<std::int16_t>(d[k][i] + (difference < 0 ? -difference : difference));
            }
        }
    }
    std::uint8_t index[16];
    for (int i = 0; i < 16; ++i) {
        const int b0 = d[0][i] > d[3][i];
        const int b1 = d[1][i] > d[2][i];
        const int b2 = d[0][i] > d[2][i];
        const int b3 = d[1][i] > d[3][i];
        const int b4 = d[2][i] > d[3][i];
        index[i] = static_cast<std::uint8_t>(2 * ((b1 & b2) | (b0 & b3)) + (b0 & b4));
    }
    std::uint32_t indices = 0;
    for (int i = 0; i < 16; ++i) {
        indices |= std::uint32_t{index[i]} << (2 * i);
    }
    return indices;
}

// The colour indices of a "YCoCg-DXT5" block, over the scaled Co and Cg.
inline void writeCoCgIndices(Dxt1Block& colour, const DxtBlockPixels& pixels, const DxtEndpoint& min,
                             const DxtEndpoint& max) {
    colour.indices = colourIndices<2>(pixels, min, max);
}

// The indices of an "RGB-DXT1" block, over R, G and B.
inline void writeRgbIndices(Dxt1Block& colour, const DxtBlockPixels& pixels, const DxtEndpoint& min,
                            const DxtEndpoint& max) {
    colour.indices = colourIndices<3>(pixels, min, max);
}

}  // namespace Framlith
