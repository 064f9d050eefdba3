#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/encode/QuadCodes.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

#ifdef FRAMLITH_AVX2_KERNELS

// Two 12-bit pair blocks (four pixels) on AVX2 machines, without turning the pixels into one
// register a channel: every sample of the group becomes a 16-bit code where its conversion leaves
// it, byte shuffles gather each block's samples in pairs, one multiply-add joins each pair into
// the 24 bits it fills, and two more shuffles lay those bits out in the block's byte order. All
// shuffles are worked out at compile time from where the codes are and the channels packed.

// The codes of four pixels' samples, one 16-bit lane a sample, in two registers; where each
// sample is depends on the source type, as its `Slots` tell. Every read stays within the four
// pixels.
struct GroupCodes {
    __m128i low;
    __m128i high;
};

// Where sample s of a group is: register (0: low, 1: high) and 16-bit lane.
struct SampleSlot {
    int reg;
    int lane;
};

// Four float samples as codes in the low 32 bits of four 64-bit lanes. Clamping the float to
// [0, 1] first is clamping the exact double product to [0, top] (maxps returns its zero for a
// NaN, as the clamp does). Adding 2^52 to x * top rounds it to an integer, ties to even, which
// for x in [0, 1] is x * top + 0.5 truncated: x * top is exact, and half an odd integer only for
// x = 0.5, where both give the even top / 2 + 0.5.
template <int Bits>
FRAMLITH_AVX2_INLINE __m256i floatCodeLanes(const float* samples) {
    const __m128 clamped = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(samples), _mm_setzero_ps()), _mm_set1_ps(1.0f));
    const __m256d scaled = _mm256_mul_pd(_mm256_cvtps_pd(clamped), _mm256_set1_pd((1u << Bits) - 1));
    return _mm256_castpd_si256(_mm256_add_pd(scaled, _mm256_set1_pd(4503599627370496.0)));
}

// Two registers of floatCodeLanes as 32-bit lanes [a0 b0 a1 b1 | a2 b2 a3 b3].
FRAMLITH_AVX2_INLINE __m256i interleavedCodes(__m256i a, __m256i b) {
    return _mm256_blend_epi32(a, _mm256_slli_epi64(b, 32), 0xAA);
}

// Samples 4k + i come from floatCodeLanes register k, lane i; the packing puts registers 0-1 in
// 16-bit lanes 0-3 of each half, 2-3 in lanes 4-7, and lanes 0-1 of each register in the low half.
// A three-channel group has no register 3: the saturated 2^52 bits it packs are never gathered.
struct FloatSlots {
    static constexpr SampleSlot of(int s) { return {s % 4 / 2, s / 8 * 4 + s % 2 * 2 + s / 4 % 2}; }
};

template <int Channels, int Bits>
FRAMLITH_AVX2_INLINE GroupCodes groupCodes(const float* pixels) {
    const __m256i first = interleavedCodes(floatCodeLanes<Bits>(pixels), floatCodeLanes<Bits>(pixels + 4));
    const __m256i last = Channels == 3 ? floatCodeLanes<Bits>(pixels + 8)
                                       : interleavedCodes(floatCodeLanes<Bits>(pixels + 8), floatCodeLanes<Bits>(pixels + 12));
    const __m256i codes = _mm256_packus_epi32(first, last);
    return {_mm256_castsi256_si128(codes), _mm256_extracti128_si256(codes, 1)};
}

// Sixteen-bit samples in their own order: 0-7 in the low register, 8-15 in the high one.
struct SixteenBitSlots {
    static constexpr SampleSlot of(int s) { return {s / 8, s % 8}; }
};

template <int Channels, int Bits>
FRAMLITH_AVX2_INLINE GroupCodes groupCodes(const std::uint16_t* pixels) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
    const __m128i high = Channels == 3 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixels + 8))
                                       : _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + 8));
    return {sixteenBitCodes<Bits>(low), sixteenBitCodes<Bits>(high)};
}

template <typename Sample>
using SlotsOf = std::conditional_t<std::is_same_v<Sample, float>, FloatSlots, SixteenBitSlots>;

// Where each pair of a block's samples lands: as one 24-bit number, the first sample's code times
// `firstWeight` plus the second's times `secondWeight`; byte k of the pair in the block is byte
// `pairByte[k]` of that number, little-endian.
template <typename SampleOrder>
struct PairBits;
template <>
struct PairBits<MostSignificantFirst> {
    static constexpr int firstWeight = 1 << 12;
    static constexpr int secondWeight = 1;
    static constexpr int pairByte[3] = {2, 1, 0};
};
template <>
struct PairBits<LeastSignificantFirst> {
    static constexpr int firstWeight = 1;
    static constexpr int secondWeight = 1 << 12;
    static constexpr int pairByte[3] = {0, 1, 2};
};

using ByteShuffle = std::array<char, 16>;
constexpr char zeroByte = -128;

inline __m128i shuffleOf(const ByteShuffle& order) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(order.data()));
}

// The shuffles of one group, from the source's channel count and the source channels of packed
// samples c0, c1, c2. Packed sample j of the group is channel C[j % 3] of pixel j / 3.
template <int Channels, int C0, int C1, int C2, typename SampleOrder, typename Slots>
struct PairShuffles {
    static constexpr SampleSlot slotOfPacked(int j) {
        const int channel[3] = {C0, C1, C2};
        return Slots::of(Channels * (j / 3) + channel[j % 3]);
    }

    // Packed samples first..first+7, one 16-bit lane each, taken from register `reg`.
    static constexpr ByteShuffle samples(int first, int reg) {
        ByteShuffle order{};
        for (int b = 0; b < 16; ++b) {
            const int j = first + b / 2;
            const SampleSlot slot = slotOfPacked(j < 12 ? j : 0);
            order[b] = j < 12 && slot.reg == reg ? static_cast<char>(2 * slot.lane + b % 2) : zeroByte;
        }
        return order;
    }

    // Bytes first..first+15 of the two blocks, taken from the register whose 32-bit lanes hold
    // pairs firstPair..firstPair+3 as 24-bit numbers.
    static constexpr ByteShuffle bytes(int first, int firstPair) {
        ByteShuffle order{};
        for (int b = 0; b < 16; ++b) {
            const int byte = first + b;
            const int lane = byte / 3 - firstPair;
            order[b] = byte < 18 && lane >= 0 && lane < 4 ? static_cast<char>(4 * lane + PairBits<SampleOrder>::pairByte[byte % 3])
                                                            : zeroByte;
        }
        return order;
    }

    static constexpr ByteShuffle pairs03FromLow = samples(0, 0);
    static constexpr ByteShuffle pairs03FromHigh = samples(0, 1);
    static constexpr ByteShuffle pairs45FromLow = samples(8, 0);
    static constexpr ByteShuffle pairs45FromHigh = samples(8, 1);
    static constexpr ByteShuffle head03 = bytes(0, 0);
    static constexpr ByteShuffle head45 = bytes(0, 4);
    static constexpr ByteShuffle tail45 = bytes(16, 4);
};

FRAMLITH_AVX2_INLINE __m128i gathered(const GroupCodes& codes, const ByteShuffle& fromLow,
                                                         const ByteShuffle& fromHigh) {
    return _mm_or_si128(_mm_shuffle_epi8(codes.low, shuffleOf(fromLow)), _mm_shuffle_epi8(codes.high, shuffleOf(fromHigh)));
}

template <typename Sample, int Channels, int Bits, int C0, int C1, int C2, typename SampleOrder>
FRAMLITH_AVX2_INLINE void writePairBlocks(const Sample* pixels, std::uint8_t* out) {
    using Shuffles = PairShuffles<Channels, C0, C1, C2, SampleOrder, SlotsOf<Sample>>;
    const GroupCodes codes = groupCodes<Channels, Bits>(pixels);
    using Weights = PairBits<SampleOrder>;
    const __m128i weights = _mm_set1_epi32(Weights::firstWeight | Weights::secondWeight << 16);
    const __m128i pairs03 =
        _mm_madd_epi16(gathered(codes, Shuffles::pairs03FromLow, Shuffles::pairs03FromHigh), weights);
    const __m128i pairs45 =
        _mm_madd_epi16(gathered(codes, Shuffles::pairs45FromLow, Shuffles::pairs45FromHigh), weights);
    const __m128i head = _mm_or_si128(_mm_shuffle_epi8(pairs03, shuffleOf(Shuffles::head03)),
                                      _mm_shuffle_epi8(pairs45, shuffleOf(Shuffles::head45)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), head);
    const auto tail = static_cast<std::uint16_t>(_mm_extract_epi16(_mm_shuffle_epi8(pairs45, shuffleOf(Shuffles::tail45)), 0));
    std::memcpy(out + 16, &tail, sizeof tail);
}

#endif

}  // namespace Framlith
