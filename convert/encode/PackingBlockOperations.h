#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// Integer samples that are scaled: every code's packed code, tabulated once per process from
// packedCode itself (8-bit: 256 entries; 16-bit: 65536, 128 KiB).
template <typename Layout, int Bits>
const std::uint16_t* packedCodeTable() {
    using Sample = typename Layout::Sample;
    static const auto table = tabulate<std::uint16_t, std::size_t{1} << (8 * sizeof(Sample))>(
        [](std::size_t code) { return static_cast<std::uint16_t>(packedCode<Layout, Bits>(static_cast<Sample>(code))); });
    return table.data();
}

// The codes of one sample type: looked up where a table pays (scaled integer samples), computed
// otherwise (floats, and the 10- and 12-bit samples that keep their low bits).
template <typename Layout, int Bits>
class PackedCodes {
public:
    static constexpr bool tabulated = !std::is_floating_point_v<typename Layout::Sample> && !Layout::keepsLowBits;

    PackedCodes() {
        if constexpr (tabulated) {
            table_ = packedCodeTable<Layout, Bits>();
        }
    }

    std::uint32_t operator()(typename Layout::Sample x) const {
        if constexpr (tabulated) {
            return table_[x];
        } else {
            return packedCode<Layout, Bits>(x);
        }
    }

private:
    const std::uint16_t* table_ = nullptr;
};

// c0, c1, c2 of one pixel in `Order`.
template <typename Layout, PackedOrder Order, int Bits>
std::array<std::uint32_t, 3> packedPixelCodes(const PackedCodes<Layout, Bits>& codes,
                                              const typename Layout::Sample* pixel) {
    return {codes(pixel[c0Channel<Order, Layout>]), codes(pixel[Layout::green]), codes(pixel[c2Channel<Order, Layout>])};
}

// Block encoders (see EncodeBlocks.h) of the DPX and SMPTE ST 2110 packings.

// One pixel in one word; the layout stores the word little-endian whatever the host's order.
template <typename Layout, PackedOrder Order>
struct DpxFilledEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 1;

    void encode(const Sample* pixel, std::size_t, std::uint8_t* block) const {
        const auto c = packedPixelCodes<Layout, Order>(codes, pixel);
        DpxFilledBlock{c[0], c[1], c[2]}.write(block);
    }

    PackedCodes<Layout, 10> codes;
};

// Pixel 0 then pixel 1 of a two-pixel block: s0 to s5 of the 12-bit layouts.
template <typename Layout, PackedOrder Order, typename TwelveBitBlock>
struct TwelveBitPairEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 2;

    void encode(const Sample* pair, std::size_t, std::uint8_t* block) const {
        const auto first = packedPixelCodes<Layout, Order>(codes, pair);
        const auto second = packedPixelCodes<Layout, Order>(codes, pair + Layout::channels);
        TwelveBitBlock{{first[0], first[1], first[2], second[0], second[1], second[2]}}.write(block);
    }

    PackedCodes<Layout, 12> codes;
};

template <typename Layout, PackedOrder Order>
using DpxPackedEncoder = TwelveBitPairEncoder<Layout, Order, DpxPackedBlock>;

template <typename Layout, PackedOrder Order>
using Smpte2110Encoder = TwelveBitPairEncoder<Layout, Order, Smpte2110Block>;

}  // namespace Framlith
