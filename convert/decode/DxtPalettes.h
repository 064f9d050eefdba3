#pragma once

#include <array>
#include <cstdint>

#include "framlith/convert/blocks/Dxt1Block.h"

namespace Framlith {

using ColourPalette = std::array<Rgb888, 4>;
using AlphaPalette = std::array<std::uint32_t, 8>;

// Integer divisions round down throughout, as the compressors assume.
inline Rgb888 weightedColour(const Rgb888& a, std::uint32_t weightA, const Rgb888& b, std::uint32_t weightB,
                             std::uint32_t divisor) {
    return {(weightA * a.red + weightB * b.red) / divisor, (weightA * a.green + weightB * b.green) / divisor,
            (weightA * a.blue + weightB * b.blue) / divisor};
}

inline ColourPalette fourColourPalette(const Rgb888& c0, const Rgb888& c1) {
    return {c0, c1, weightedColour(c0, 2, c1, 1, 3), weightedColour(c0, 1, c1, 2, 3)};
}

// colour0 > colour1 (as unsigned fields) selects four colours; otherwise, equal fields included,
// three colours and black.
inline ColourPalette dxt1Palette(const Dxt1Block& block) {
    const Rgb888 c0 = expandRgb565(block.colour0);
    const Rgb888 c1 = expandRgb565(block.colour1);
    if (block.colour0 > block.colour1) {
        return fourColourPalette(c0, c1);
    }
    return {c0, c1, weightedColour(c0, 1, c1, 1, 2), Rgb888{0, 0, 0}};
}

// The colour half of a YCoCg-DXT5 block is always read in four-colour mode.
inline ColourPalette dxt5ColourPalette(const Dxt1Block& colour) {
    return fourColourPalette(expandRgb565(colour.colour0), expandRgb565(colour.colour1));
}

// a0 > a1: six interpolated steps; otherwise four steps, then 0 and 255.
inline AlphaPalette dxt5AlphaPalette(std::uint32_t a0, std::uint32_t a1) {
    AlphaPalette palette{a0, a1, 0, 0, 0, 0, 0, 255};
    if (a0 > a1) {
        for (std::uint32_t k = 2; k < 8; ++k) {
            palette[k] = ((8 - k) * a0 + (k - 1) * a1) / 7;
        }
    } else {
        for (std::uint32_t k = 2; k < 6; ++k) {
            palette[k] = ((6 - k) * a0 + (k - 1) * a1) / 5;
        }
    }
    return palette;
}

}  // namespace Framlith
