#include "framlith/convert/encode/Dxt1Compressor.h"

#include <algorithm>

namespace Framlith {

void findInsetRgbBounds(const DxtBlockPixels& pixels, DxtEndpoint& min, DxtEndpoint& max) {
    findChannelBounds<3>(pixels, min, max);
    for (int c = 0; c < 3; ++c) {
        const int inset = (max[c] - min[c]) >> 4;
        min[c] = static_cast<std::uint8_t>(std::min(min[c] + inset, 255));
        max[c] = static_cast<std::uint8_t>(std::max(max[c] - inset, 0));
    }
}

void compressDxt1Block(const DxtBlockPixels& pixels, std::uint8_t* block) {
    DxtEndpoint min;
    DxtEndpoint max;
    findInsetRgbBounds(pixels, min, max);
    // Every channel of max is at least that of min, so colour0 >= colour1: four-colour mode
    // unless equal, when every index is 0 and the three-colour mode reads colour0 alike.
    Dxt1Block compressed{rgb565Of(max[0], max[1], max[2]), rgb565Of(min[0], min[1], min[2]), 0};
    // A single colour makes the four palette entries equal: every distance ties and every index
    // is 0, so the search is skipped.
    const bool singleColour = min[0] == max[0] && min[1] == max[1] && min[2] == max[2];
    if (!singleColour) {
        writeRgbIndices(compressed, pixels, min, max);
    }
    compressed.write(block);
}

}  // namespace Framlith
