#include "framlith/convert/decode/SixteenBitRows.h"

#include <type_traits>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/decode/SixteenBitCodes.h"
#include "framlith/frame/CpuFeatures.h"

namespace Framlith {

namespace {

// The packed sample that goes into channel 0 (blue of BGRA, red of RGB): c0 or c2; channel 2 takes
// the other, channel 1 is green.
template <PackedOrder order, typename Layout>
constexpr bool c0First = c0Channel<order, Layout> == 0;

// The lanes of one 12-bit pair block's two pixels in `Layout`, `slot` lanes a pixel: the sample
// each lane takes (-1: none), the two bytes of the word that holds it (low byte first; -1 gathers
// nothing), the mask and scale that make that word 16 x the sample's code, and the alpha bits.
template <typename Block, PackedOrder order, typename Layout, int slot>
struct TwelveBitLanes {
    static constexpr int sampleAt(int lane) {
        const int pixel = lane / slot;
        const int channel = lane % slot;
        if (pixel > 1) return -1;
        if (channel == c0Channel<order, Layout>) return 3 * pixel;
        if (channel == Layout::green) return 3 * pixel + 1;
        if (channel == c2Channel<order, Layout>) return 3 * pixel + 2;
        return -1;
    }

    alignas(16) std::int8_t gather[16];
    alignas(16) std::int16_t mask[8];
    alignas(16) std::int16_t scale[8];
    alignas(16) std::int16_t alpha[8];

    TwelveBitLanes() {
        for (int lane = 0; lane < 8; ++lane) {
            const int k = sampleAt(lane);
            const int first = k < 0 ? -1 : Block::wordByte(k);
            const bool top = k >= 0 && Block::Order::inTopBits(k);
            const bool bigEndian = Block::Order::bigEndianWords;
            gather[2 * lane] = static_cast<std::int8_t>(k < 0 ? -1 : bigEndian ? first + 1 : first);
            gather[2 * lane + 1] = static_cast<std::int8_t>(k < 0 ? -1 : bigEndian ? first : first + 1);
            mask[lane] = static_cast<std::int16_t>(k < 0 ? 0 : top ? -16 : 0x0FFF);
            scale[lane] = top ? 1 : 16;
            alpha[lane] = static_cast<std::int16_t>(lane / slot < 2 && lane % slot == Layout::alpha ? -1 : 0);
        }
    }
};

#ifdef FRAMLITH_SSE2_KERNELS
// A DPX word holds c0 in bits 31-22, c1 in 21-12, c2 in 11-2. Each pixel is built as two 32-bit
// halves, channels (0, 1) and (2, 3), channel 3 as code 1023, which widens to an opaque alpha.
// Three-channel pixels go out as 8-byte stores 6 bytes apart, each overwriting its predecessor's
// spare lane, so the last one needs a pixel of room behind it.
template <PackedOrder order, typename Layout>
int dpxFilledRowSse2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    const __m128i low = _mm_set1_epi32(0x3FF);
    const __m128i high = _mm_set1_epi32(0x3FF << 16);
    constexpr int room = Layout::channels == 4 ? 4 : 5;
    int c = 0;
    for (; c + room <= count; c += 4) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + DpxFilledBlock::byteCount * c));
        const __m128i c0 = _mm_srli_epi32(words, 22);
        const __m128i c1 = _mm_and_si128(_mm_slli_epi32(words, 4), high);
        const __m128i c2 = _mm_and_si128(_mm_srli_epi32(words, 2), low);
        const __m128i zeroTwo = sixteenBitFromTenBit(_mm_or_si128(c0First<order, Layout> ? c0 : c2, c1));
        const __m128i twoThree = sixteenBitFromTenBit(_mm_or_si128(c0First<order, Layout> ? c2 : c0, high));
        const __m128i first = _mm_unpacklo_epi32(zeroTwo, twoThree);
        const __m128i second = _mm_unpackhi_epi32(zeroTwo, twoThree);
        std::uint16_t* out = pixels + Layout::channels * c;
        if constexpr (Layout::channels == 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), second);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), first);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3), _mm_srli_si128(first, 8));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 6), second);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 9), _mm_srli_si128(second, 8));
        }
    }
    return c;
}

// The word-shuffle immediate that moves into lanes first..first+3 the words at the starts of their
// samples (in the interleave below, lane b holds the word at byte b); lanes without one take any.
template <typename Lanes, typename Block, int first>
constexpr int wordShuffle() {
    int immediate = 0;
    for (int lane = first; lane < first + 4; ++lane) {
        const int k = Lanes::sampleAt(lane);
        immediate |= (k < 0 ? 0 : Block::wordByte(k) - first) << 2 * (lane - first);
    }
    return immediate;
}

// Without a byte shuffle: the block's words at even bytes interleaved with those at odd bytes give
// lane b = the word at byte b, and two word shuffles put each pixel's samples into its half.
// Pixels are four lanes apart; three-channel ones go out as 8-byte stores 6 bytes apart.
template <typename Block, PackedOrder order, typename Layout>
int twelveBitPairRowSse2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    using Lanes = TwelveBitLanes<Block, order, Layout, 4>;
    static_assert(Block::wordByte(2) < 4 && Block::wordByte(3) >= 4, "each pixel's words within its half");
    static const Lanes lanes;
    const __m128i masks = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.mask));
    const __m128i scales = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.scale));
    const __m128i alpha = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.alpha));
    constexpr int low = wordShuffle<Lanes, Block, 0>();
    constexpr int high = wordShuffle<Lanes, Block, 4>();
    int c = 0;
    // Each 16-byte load reads 7 bytes past its block (and a three-channel store a sample past its
    // pixels): the last block is left to the scalar path.
    for (; c + 1 < count; ++c) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + Block::byteCount * c));
        __m128i words = _mm_unpacklo_epi16(bytes, _mm_srli_si128(bytes, 1));
        words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, low), high);
        if constexpr (Block::Order::bigEndianWords) {
            words = _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
        }
        const __m128i sixteenTimes = _mm_mullo_epi16(_mm_and_si128(words, masks), scales);
        const __m128i widened = _mm_or_si128(sixteenBitFromTwelveBit(_mm_srli_epi16(sixteenTimes, 4)), alpha);
        std::uint16_t* out = pixels + 2 * Layout::channels * c;
        if constexpr (Layout::channels == 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), widened);
        } else {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), widened);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 3), _mm_srli_si128(widened, 8));
        }
    }
    return c;
}
#else
// Elsewhere the scalar path does every block.
template <PackedOrder, typename>
int dpxFilledRowSse2(const std::uint8_t*, int, std::uint16_t*) {
    return 0;
}
template <typename, PackedOrder, typename>
int twelveBitPairRowSse2(const std::uint8_t*, int, std::uint16_t*) {
    return 0;
}
#endif

#ifdef FRAMLITH_AVX2_KERNELS
// Two 16-byte halves of two 8-byte pixels each, in pixel order, the spare lanes of three-channel
// pixels squeezed out; each store overwrites the unused tail of the one before.
template <typename Layout>
FRAMLITH_AVX2_INLINE void storePixelPairs(std::uint16_t* out, const __m128i (&pairs)[4]) {
    if constexpr (Layout::channels == 4) {
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8 * k), pairs[k]);
        }
    } else {
        const __m128i squeeze = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -1, -1, -1);
        for (int k = 0; k < 4; ++k) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 6 * k), _mm_shuffle_epi8(pairs[k], squeeze));
        }
    }
}

// As the SSE2 kernel, eight words a step; blends put each pixel's second sample (green, alpha) in
// the upper 16 bits, and one mask a vector trims both halves to 10 bits.
template <PackedOrder order, typename Layout>
FRAMLITH_AVX2_KERNEL int dpxFilledRowAvx2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    const __m256i tenBitHalves = _mm256_set1_epi32(0x3FF03FF);
    const __m256i opaque = _mm256_set1_epi32(0x3FF << 16);
    // The last three-channel store reaches 2 samples past its pixels.
    constexpr int room = Layout::channels == 4 ? 8 : 9;
    int c = 0;
    for (; c + room <= count; c += 8) {
        const __m256i words =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks + DpxFilledBlock::byteCount * c));
        const __m256i first = _mm256_srli_epi32(words, 22);
        const __m256i last = _mm256_srli_epi32(words, 2);
        const __m256i zero = c0First<order, Layout> ? first : last;
        const __m256i two = c0First<order, Layout> ? last : first;
        const __m256i zeroOne =
            sixteenBitFromTenBit(_mm256_and_si256(_mm256_blend_epi16(zero, _mm256_slli_epi32(words, 4), 0xAA), tenBitHalves));
        const __m256i twoThree = sixteenBitFromTenBit(_mm256_and_si256(_mm256_blend_epi16(two, opaque, 0xAA), tenBitHalves));
        // Pixels 0, 1, 4, 5 and 2, 3, 6, 7: the unpacks stay within 128-bit halves.
        const __m256i low = _mm256_unpacklo_epi32(zeroOne, twoThree);
        const __m256i high = _mm256_unpackhi_epi32(zeroOne, twoThree);
        const __m128i pairs[4] = {_mm256_castsi256_si128(low), _mm256_castsi256_si128(high),
                                  _mm256_extracti128_si256(low, 1), _mm256_extracti128_si256(high, 1)};
        storePixelPairs<Layout>(pixels + Layout::channels * c, pairs);
    }
    return c;
}

FRAMLITH_AVX2_INLINE __m256i bothHalves(const void* half) {
    return _mm256_broadcastsi128_si256(_mm_load_si128(static_cast<const __m128i*>(half)));
}

// One 9-byte block a 128-bit half, gathered by byte shuffles.
template <typename Block, PackedOrder order, typename Layout>
FRAMLITH_AVX2_KERNEL int twelveBitPairRowAvx2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    static const TwelveBitLanes<Block, order, Layout, Layout::channels> lanes;
    const __m256i gathers = bothHalves(lanes.gather);
    const __m256i masks = bothHalves(lanes.mask);
    const __m256i scales = bothHalves(lanes.scale);
    const __m256i alpha = bothHalves(lanes.alpha);
    constexpr int blockBytes = Block::byteCount;
    int c = 0;
    // Each 16-byte load reads 7 bytes past its block (and a three-channel store 2 samples past its
    // pixels): the last blocks are left to the scalar path.
    for (; c + 3 <= count; c += 2) {
        const std::uint8_t* block = blocks + blockBytes * c;
        const __m256i bytes =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + blockBytes)), 1);
        const __m256i sixteenTimes =
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_shuffle_epi8(bytes, gathers), masks), scales);
        const __m256i widened = _mm256_or_si256(sixteenBitFromTwelveBit(_mm256_srli_epi16(sixteenTimes, 4)), alpha);
        std::uint16_t* out = pixels + 2 * Layout::channels * c;
        if constexpr (Layout::channels == 4) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), widened);
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(widened));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 6), _mm256_extracti128_si256(widened, 1));
        }
    }
    return c;
}
#else
// Never called: hasAvx2() is false where these are not built.
template <PackedOrder, typename>
int dpxFilledRowAvx2(const std::uint8_t*, int, std::uint16_t*) {
    return 0;
}
template <typename, PackedOrder, typename>
int twelveBitPairRowAvx2(const std::uint8_t*, int, std::uint16_t*) {
    return 0;
}
#endif

}  // namespace

template <typename Block, PackedOrder order, typename Layout>
int unpackToU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    if constexpr (std::is_same_v<Block, DpxFilledBlock>) {
        return hasAvx2() ? dpxFilledRowAvx2<order, Layout>(blocks, count, pixels)
                         : dpxFilledRowSse2<order, Layout>(blocks, count, pixels);
    } else {
        return hasAvx2() ? twelveBitPairRowAvx2<Block, order, Layout>(blocks, count, pixels)
                         : twelveBitPairRowSse2<Block, order, Layout>(blocks, count, pixels);
    }
}

// The pairs the unpacking table has.
#define FRAMLITH_SIXTEEN_BIT_ROWS(Block, Layout)                                                        \
    template int unpackToU16<Block, PackedOrder::Rgb, Layout>(const std::uint8_t*, int, std::uint16_t*); \
    template int unpackToU16<Block, PackedOrder::Bgr, Layout>(const std::uint8_t*, int, std::uint16_t*);
FRAMLITH_SIXTEEN_BIT_ROWS(DpxFilledBlock, BgraU16)
FRAMLITH_SIXTEEN_BIT_ROWS(DpxFilledBlock, RgbU16)
FRAMLITH_SIXTEEN_BIT_ROWS(DpxPackedBlock, BgraU16)
FRAMLITH_SIXTEEN_BIT_ROWS(Smpte2110Block, BgraU16)
FRAMLITH_SIXTEEN_BIT_ROWS(Smpte2110Block, RgbU16)
#undef FRAMLITH_SIXTEEN_BIT_ROWS

}  // namespace Framlith
