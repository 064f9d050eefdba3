#include "convert/decode/SixteenBitRows.h"

#include "convert/blocks/DpxFilledBlock.h"
#include "convert/decode/SixteenBitCodes.h"
#include "frame/CpuFeatures.h"

namespace Framlith {

namespace {

#ifdef FRAMLITH_SIXTEEN_BIT_CODES_SSE2
// A DPX word holds c0 in bits 31-22, c1 in 21-12, c2 in 11-2. Each pixel is built as two 32-bit
// halves, (blue, green) and (red, alpha), with alpha as code 1023, which widens to 65535.
template <PackedOrder order>
int dpxFilledRowSse2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    const __m128i low = _mm_set1_epi32(0x3FF);
    const __m128i high = _mm_set1_epi32(0x3FF << 16);
    int c = 0;
    for (; c + 4 <= count; c += 4) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blocks + DpxFilledBlock::byteCount * c));
        const __m128i c0 = _mm_srli_epi32(words, 22);
        const __m128i c1 = _mm_and_si128(_mm_slli_epi32(words, 4), high);
        const __m128i c2 = _mm_and_si128(_mm_srli_epi32(words, 2), low);
        const __m128i blue = order == PackedOrder::Rgb ? c2 : c0;
        const __m128i red = order == PackedOrder::Rgb ? c0 : c2;
        const __m128i blueGreen = sixteenBitFromTenBit(_mm_or_si128(blue, c1));
        const __m128i redAlpha = sixteenBitFromTenBit(_mm_or_si128(red, high));
        __m128i* out = reinterpret_cast<__m128i*>(pixels + 4 * c);
        _mm_storeu_si128(out, _mm_unpacklo_epi32(blueGreen, redAlpha));
        _mm_storeu_si128(out + 1, _mm_unpackhi_epi32(blueGreen, redAlpha));
    }
    return c;
}
#endif

#ifdef FRAMLITH_SIXTEEN_BIT_CODES_AVX2
// As the SSE2 kernel, eight words a step; blends put each pixel's second sample (green, alpha) in
// the upper 16 bits, and one mask a vector trims both halves to 10 bits.
template <PackedOrder order>
__attribute__((target("avx2"))) int dpxFilledRowAvx2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    const __m256i tenBitHalves = _mm256_set1_epi32(0x3FF03FF);
    const __m256i opaque = _mm256_set1_epi32(0x3FF << 16);
    int c = 0;
    for (; c + 8 <= count; c += 8) {
        const __m256i words =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks + DpxFilledBlock::byteCount * c));
        const __m256i first = _mm256_srli_epi32(words, 22);
        const __m256i last = _mm256_srli_epi32(words, 2);
        const __m256i blue = order == PackedOrder::Rgb ? last : first;
        const __m256i red = order == PackedOrder::Rgb ? first : last;
        const __m256i blueGreen =
            sixteenBitFromTenBit(_mm256_and_si256(_mm256_blend_epi16(blue, _mm256_slli_epi32(words, 4), 0xAA), tenBitHalves));
        const __m256i redAlpha = sixteenBitFromTenBit(_mm256_and_si256(_mm256_blend_epi16(red, opaque, 0xAA), tenBitHalves));
        // Pixels 0, 1, 4, 5 and 2, 3, 6, 7: the unpacks stay within 128-bit halves.
        const __m256i low = _mm256_unpacklo_epi32(blueGreen, redAlpha);
        const __m256i high = _mm256_unpackhi_epi32(blueGreen, redAlpha);
        __m256i* out = reinterpret_cast<__m256i*>(pixels + 4 * c);
        _mm256_storeu_si256(out, _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(low, high, 0x31));
    }
    return c;
}

// One 9-byte block a 128-bit half: each 16-bit lane gathers the two bytes that hold a sample, high
// byte first. Samples at even positions sit in the lane's top 12 bits, odd ones in its low 12
// bits: masked, the odd ones times 16, every lane is 16 x code; alpha lanes gather nothing and are
// set after widening.
template <PackedOrder order>
__attribute__((target("avx2"))) int smpte2110RowAvx2(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
    // Lanes in BGRA order: (s2, s1, s0, alpha, s5, s4, s3, alpha) for RGB-, (s0 .. s5) in turn for BGR-.
    const __m128i gather = order == PackedOrder::Rgb
                               ? _mm_setr_epi8(4, 3, 2, 1, 1, 0, -1, -1, 8, 7, 7, 6, 5, 4, -1, -1)
                               : _mm_setr_epi8(1, 0, 2, 1, 4, 3, -1, -1, 5, 4, 7, 6, 8, 7, -1, -1);
    // Both orders put even and odd positions in the same lanes.
    const __m256i gathers = _mm256_broadcastsi128_si256(gather);
    const __m256i masks = _mm256_broadcastsi128_si256(_mm_setr_epi16(-16, 0xFFF, -16, 0, 0xFFF, -16, 0xFFF, 0));
    const __m256i scales = _mm256_broadcastsi128_si256(_mm_setr_epi16(1, 16, 1, 1, 16, 1, 16, 1));
    const __m256i alpha = _mm256_set1_epi64x(static_cast<long long>(0xFFFF000000000000ull));
    constexpr int blockBytes = 9;
    int c = 0;
    // Each 16-byte load reads 7 bytes past its block: the last blocks are left to the scalar path.
    for (; c + 3 <= count; c += 2) {
        const std::uint8_t* block = blocks + blockBytes * c;
        const __m256i bytes =
            _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block))),
                                    _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + blockBytes)), 1);
        const __m256i sixteenTimes =
            _mm256_mullo_epi16(_mm256_and_si256(_mm256_shuffle_epi8(bytes, gathers), masks), scales);
        const __m256i widened = sixteenBitFromTwelveBit(_mm256_srli_epi16(sixteenTimes, 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + 8 * c), _mm256_or_si256(widened, alpha));
    }
    return c;
}
#endif

}  // namespace

template <PackedOrder order>
int unpackDpxFilledToBgraU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
#ifdef FRAMLITH_SIXTEEN_BIT_CODES_AVX2
    if (hasAvx2()) {
        return dpxFilledRowAvx2<order>(blocks, count, pixels);
    }
#endif
#ifdef FRAMLITH_SIXTEEN_BIT_CODES_SSE2
    return dpxFilledRowSse2<order>(blocks, count, pixels);
#else
    return 0;
#endif
}

template <PackedOrder order>
int unpackSmpte2110ToBgraU16(const std::uint8_t* blocks, int count, std::uint16_t* pixels) {
#ifdef FRAMLITH_SIXTEEN_BIT_CODES_AVX2
    if (hasAvx2()) {
        return smpte2110RowAvx2<order>(blocks, count, pixels);
    }
#endif
    return 0;
}

template int unpackDpxFilledToBgraU16<PackedOrder::Rgb>(const std::uint8_t*, int, std::uint16_t*);
template int unpackDpxFilledToBgraU16<PackedOrder::Bgr>(const std::uint8_t*, int, std::uint16_t*);
template int unpackSmpte2110ToBgraU16<PackedOrder::Rgb>(const std::uint8_t*, int, std::uint16_t*);
template int unpackSmpte2110ToBgraU16<PackedOrder::Bgr>(const std::uint8_t*, int, std::uint16_t*);

}  // namespace Framlith
