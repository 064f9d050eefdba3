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
#include "convert/encode/DoublePair.h"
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

#if defined(__SSE2__)
// roundedCode(clampTo(scaled, top)) per lane, codes in the low 32-bit lanes. maxpd returns its
// second operand for a NaN, so a NaN lane becomes 0 before min and rounds to code 0, the code
// clampTo and roundedCode give it, without a separate NaN mask.
inline __m128i clampedCodeLanes(DoublePair scaled, double top) {
    const __m128d clamped = _mm_min_pd(_mm_max_pd(scaled.v, _mm_setzero_pd()), _mm_set1_pd(top));
    return _mm_cvttpd_epi32(_mm_add_pd(clamped, _mm_set1_pd(0.5)));
}
#endif

// The codes of every channel of `count` consecutive four-channel float pixels, in source order.
// With SSE2 four samples at a time: the float-to-double widening and the per-lane arithmetic of
// PackedCodes, so every code equals its scalar form.
template <typename Layout, int Bits, int Count>
struct FloatPixelCodes {
    static constexpr bool applies = std::is_same_v<typename Layout::Sample, float> && Layout::channels == 4;

    alignas(16) std::uint32_t code[4 * Count];

    explicit FloatPixelCodes(const float* pixels) {
        constexpr double fullScale = (1u << Bits) - 1;
#if defined(__SSE2__)
        for (int pixel = 0; pixel < Count; ++pixel) {
            const __m128 samples = _mm_loadu_ps(pixels + 4 * pixel);
            const DoublePair low{_mm_cvtps_pd(samples)};
            const DoublePair high{_mm_cvtps_pd(_mm_movehl_ps(samples, samples))};
            const __m128i codes = _mm_unpacklo_epi64(clampedCodeLanes(low * fullScale, fullScale),
                                                     clampedCodeLanes(high * fullScale, fullScale));
            _mm_store_si128(reinterpret_cast<__m128i*>(code + 4 * pixel), codes);
        }
#else
        for (int sample = 0; sample < 4 * Count; sample += 2) {
            const CodePair codes =
                roundedCodes(clampTo(DoublePair::of(pixels[sample], pixels[sample + 1]) * fullScale, fullScale));
            code[sample] = codes.left;
            code[sample + 1] = codes.right;
        }
#endif
    }
};

// The source channels of samples c0, c1, c2 of a packed pixel in `Order`.
template <typename Layout, PackedOrder Order>
constexpr int packedChannels[3] = {c0Channel<Order, Layout>, Layout::green, c2Channel<Order, Layout>};

// Block encoders (see EncodeBlocks.h) of the DPX and SMPTE ST 2110 packings.

// One pixel in one word; the layout stores the word little-endian whatever the host's order.
template <typename Layout, PackedOrder Order>
struct DpxFilledEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 1;

    void encode(const Sample* pixel, std::size_t, std::uint8_t* block) const {
        constexpr auto& channel = packedChannels<Layout, Order>;
        if constexpr (FloatPixelCodes<Layout, 10, 1>::applies) {
            const FloatPixelCodes<Layout, 10, 1> c(pixel);
            DpxFilledBlock{c.code[channel[0]], c.code[channel[1]], c.code[channel[2]]}.write(block);
            return;
        }
        const CodePair c01 = codes(pixel[channel[0]], pixel[channel[1]]);
        const CodePair c2 = codes(pixel[channel[2]], pixel[channel[2]]);
        DpxFilledBlock{c01.left, c01.right, c2.left}.write(block);
    }

    PackedCodes<Layout, 10> codes;
};

// The bytes of Smpte2110Block::write for codes already within 12 bits, as one 72-bit big-endian
// number: its high 64 bits in one store, then the last byte.
inline void writeSmpte2110(const std::uint32_t (&s)[6], std::uint8_t* block) {
    const std::uint64_t high = std::uint64_t{s[0]} << 52 | std::uint64_t{s[1]} << 40 | std::uint64_t{s[2]} << 28 |
                               std::uint64_t{s[3]} << 16 | std::uint64_t{s[4]} << 4 | std::uint64_t{s[5]} >> 8;
    for (int byte = 0; byte < 8; ++byte) {
        block[byte] = static_cast<std::uint8_t>(high >> (56 - 8 * byte));
    }
    block[8] = static_cast<std::uint8_t>(s[5]);
}

// Pixel 0 then pixel 1 of a two-pixel block: s0 to s5 of the 12-bit layouts.
template <typename Layout, PackedOrder Order, typename TwelveBitBlock>
struct TwelveBitPairEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 2;

    void encode(const Sample* pair, std::size_t, std::uint8_t* block) const {
        constexpr auto& channel = packedChannels<Layout, Order>;
        if constexpr (FloatPixelCodes<Layout, 12, 2>::applies) {
            const FloatPixelCodes<Layout, 12, 2> c(pair);
            const std::uint32_t* second = c.code + 4;
            const TwelveBitBlock samples{{c.code[channel[0]], c.code[channel[1]], c.code[channel[2]],
                                          second[channel[0]], second[channel[1]], second[channel[2]]}};
            if constexpr (std::is_same_v<TwelveBitBlock, Smpte2110Block>) {
                writeSmpte2110(samples.s, block);
            } else {
                samples.write(block);
            }
            return;
        }
        const Sample* second = pair + Layout::channels;
        const CodePair s01 = codes(pair[channel[0]], pair[channel[1]]);
        const CodePair s23 = codes(pair[channel[2]], second[channel[0]]);
        const CodePair s45 = codes(second[channel[1]], second[channel[2]]);
        TwelveBitBlock{{s01.left, s01.right, s23.left, s23.right, s45.left, s45.right}}.write(block);
    }

    PackedCodes<Layout, 12> codes;
};

template <typename Layout, PackedOrder Order>
using DpxPackedEncoder = TwelveBitPairEncoder<Layout, Order, DpxPackedBlock>;

template <typename Layout, PackedOrder Order>
using Smpte2110Encoder = TwelveBitPairEncoder<Layout, Order, Smpte2110Block>;

}  // namespace Framlith
