#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/PackedOrder.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/encode/DoublePair.h"
#include "framlith/convert/encode/QuadRows.h"
#include "framlith/convert/encode/SampleCode.h"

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

// Integer samples that are scaled: every code's packed code, tabulated once per process from
// packedCode itself (8-bit: 256 entries; 16-bit: 65536, 128 KiB).
template <typename Layout, int Bits>
const std::uint16_t* packedCodeTable() {
    using Sample = typename Layout::Sample;
    static const auto table = tabulate<std::uint16_t, std::size_t{1} << (8 * sizeof(Sample))>(
        [](std::size_t code) { return static_cast<std::uint16_t>(packedCode<Layout, Bits>(static_cast<Sample>(code))); });
    return table.data();
}

// The codes of one sample type, two samples at a time: looked up where a table pays (scaled
// integer samples), masked for the 10- and 12-bit samples that keep their low bits, and computed
// side by side, branch-free, for floats.
template <typename Layout, int Bits>
class PackedCodes {
public:
    using Sample = typename Layout::Sample;
    static constexpr bool tabulated = !std::is_floating_point_v<Sample> && !Layout::keepsLowBits;

    PackedCodes() {
        if constexpr (tabulated) {
            table_ = packedCodeTable<Layout, Bits>();
        }
    }

    CodePair operator()(Sample a, Sample b) const {
        if constexpr (tabulated) {
            return {table_[a], table_[b]};
        } else if constexpr (Layout::keepsLowBits) {
            return {packedCode<Layout, Bits>(a), packedCode<Layout, Bits>(b)};
        } else {
            constexpr double fullScale = (1u << Bits) - 1;
            return roundedCodes(clampTo(normalisedPair<Layout>(a, b) * fullScale, fullScale));
        }
    }

private:
    const std::uint16_t* table_ = nullptr;
};

// The source channels of samples c0, c1, c2 of a packed pixel in `Order`.
template <typename Layout, PackedOrder Order>
constexpr int packedChannels[3] = {c0Channel<Order, Layout>, Layout::green, c2Channel<Order, Layout>};

// Three- and four-channel float and 16-bit sources: whole groups of four pixels at a time
// (QuadRows), the rest of a row pixel by pixel; other sources have no such groups.
template <typename Layout>
constexpr bool fullRangeSixteenBit =
    std::is_same_v<typename Layout::Sample, std::uint16_t> && Layout::fullScale == 65535.0;
template <typename Layout>
constexpr bool packsQuads = (Layout::channels == 3 || Layout::channels == 4) &&
                            (std::is_same_v<typename Layout::Sample, float> || fullRangeSixteenBit<Layout>);

struct NoQuadRows {
    template <typename Sample>
    int operator()(const Sample*, std::uint8_t*, int) const {
        return 0;
    }
};

template <typename Layout, PackedOrder Order, int Bits, typename Writer>
using QuadRowsOf = std::conditional_t<packsQuads<Layout>,
                                      QuadRows<typename Layout::Sample, Layout::channels, Bits, Writer,
                                               packedChannels<Layout, Order>[0], packedChannels<Layout, Order>[1],
                                               packedChannels<Layout, Order>[2]>,
                                      NoQuadRows>;

// Block encoders (see EncodeBlocks.h) of the DPX and SMPTE ST 2110 packings.

// One pixel in one word; the layout stores the word little-endian whatever the host's order.
template <typename Layout, PackedOrder Order>
struct DpxFilledEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 1;

    void encode(const Sample* pixel, std::size_t, std::uint8_t* block) const {
        constexpr auto& channel = packedChannels<Layout, Order>;
        const CodePair c01 = codes(pixel[channel[0]], pixel[channel[1]]);
        const CodePair c2 = codes(pixel[channel[2]], pixel[channel[2]]);
        DpxFilledBlock{c01.left, c01.right, c2.left}.write(block);
    }

    // Whole groups of four pixels at once; encodeBlockRow finishes the row with encode.
    int encodeLeading(const Sample* pixels, std::size_t, std::uint8_t* blocks, int count) const {
        return quads(pixels, blocks, count);
    }

    PackedCodes<Layout, 10> codes;
    QuadRowsOf<Layout, Order, 10, DpxFilledQuad> quads;
};

// Pixel 0 then pixel 1 of a two-pixel block: s0 to s5 of the 12-bit layouts. Every code is
// within 12 bits already, so the samples go to the block's bytes unmasked.
template <typename Layout, PackedOrder Order, typename TwelveBitBlock>
struct TwelveBitPairEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 2;

    void encode(const Sample* pair, std::size_t, std::uint8_t* block) const {
        constexpr auto& channel = packedChannels<Layout, Order>;
        const Sample* second = pair + Layout::channels;
        const CodePair s01 = codes(pair[channel[0]], pair[channel[1]]);
        const CodePair s23 = codes(pair[channel[2]], second[channel[0]]);
        const CodePair s45 = codes(second[channel[1]], second[channel[2]]);
        TwelveBitBlock::Order::write({s01.left, s01.right, s23.left, s23.right, s45.left, s45.right}, block);
    }

    // Groups of four pixels are two blocks; encodeBlockRow finishes the row with encode.
    int encodeLeading(const Sample* pixels, std::size_t, std::uint8_t* blocks, int count) const {
        return quads(pixels, blocks, 2 * count) / 2;
    }

    PackedCodes<Layout, 12> codes;
    QuadRowsOf<Layout, Order, 12, TwelveBitPairQuad<typename TwelveBitBlock::Order>> quads;
};

template <typename Layout, PackedOrder Order>
using DpxPackedEncoder = TwelveBitPairEncoder<Layout, Order, DpxPackedBlock>;

template <typename Layout, PackedOrder Order>
using Smpte2110Encoder = TwelveBitPairEncoder<Layout, Order, Smpte2110Block>;

}  // namespace Framlith
