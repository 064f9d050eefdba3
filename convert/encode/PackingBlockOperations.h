#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include <opencv2/core.hpp>

#include "convert/blocks/DpxFilledBlock.h"
#include "convert/blocks/DpxPackedBlock.h"
#include "convert/blocks/PackedOrder.h"
#include "convert/blocks/PixelLayouts.h"
#include "convert/blocks/Smpte2110Block.h"
#include "convert/encode/SampleCode.h"

namespace Framlith {

// One sample as a code of `Bits` bits. Scaled sources: divide by the source's full scale, then
// multiply by the code's, clamp, round half up; a NaN gives 0. 10- and 12-bit sources of the same
// depth as the code: the low bits, unscaled.
template <typename Layout, int Bits>
std::uint32_t packedCode(typename Layout::Sample x) {
    constexpr std::uint32_t fullScale = (1u << Bits) - 1;
    if constexpr (Layout::keepsLowBits) {
        return static_cast<std::uint32_t>(x) & fullScale;
    } else {
        const double scaled = Layout::normalise(x) * fullScale;
        return roundedCode(clampTo(scaled, fullScale));
    }
}

template <typename Layout, PackedOrder Order, int Bits>
std::array<std::uint32_t, 3> packedPixelCodes(const typename Layout::Pixel& pixel) {
    return {packedCode<Layout, Bits>(pixel[c0Channel<Order, Layout>]),
            packedCode<Layout, Bits>(pixel[Layout::green]), packedCode<Layout, Bits>(pixel[c2Channel<Order, Layout>])};
}

// Pixel 0 then pixel 1 of a two-pixel block: s0 to s5 of the 12-bit layouts.
template <typename Layout, PackedOrder Order, typename TwelveBitBlock>
TwelveBitBlock packedPair(const cv::Mat& source, const int* position) {
    const auto* pixels = &sourcePixel<Layout>(source, position[0], 2 * position[1]);
    const auto first = packedPixelCodes<Layout, Order, 12>(pixels[0]);
    const auto second = packedPixelCodes<Layout, Order, 12>(pixels[1]);
    return {{first[0], first[1], first[2], second[0], second[1], second[2]}};
}

// One pixel in one word; the layout stores the word little-endian whatever the host's order.
template <typename Layout, PackedOrder Order>
void packDpxFilledBlock(const cv::Mat& source, const int* position, std::int32_t& block) {
    const auto c = packedPixelCodes<Layout, Order, 10>(sourcePixel<Layout>(source, position[0], position[1]));
    DpxFilledBlock{c[0], c[1], c[2]}.write(reinterpret_cast<std::uint8_t*>(&block));
}

template <typename Layout, PackedOrder Order>
void packDpxPackedBlock(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 9>& block) {
    packedPair<Layout, Order, DpxPackedBlock>(source, position).write(block.val);
}

template <typename Layout, PackedOrder Order>
void packSmpte2110Block(const cv::Mat& source, const int* position, cv::Vec<std::uint8_t, 9>& block) {
    packedPair<Layout, Order, Smpte2110Block>(source, position).write(block.val);
}

}  // namespace Framlith
