#pragma once

#include <cstdint>

#include "framlith/frame/CpuFeatures.h"
#include "framlith/convert/blocks/DpxPackedBlock.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/encode/PairBlocksAvx2.h"
#include "framlith/convert/encode/QuadCodes.h"

namespace Framlith {

#ifdef FRAMLITH_SSE2_KERNELS

// Writers of the packed bytes of four pixels' QuadCodes, in whole registers where they can be.

// Four DPX filled words, one store: x86 keeps them in the little-endian order of the layout.
struct DpxFilledQuad {
    static constexpr int bytes = 16;
    static void write(const QuadCodes& k, std::uint8_t* out) {
        const __m128i words =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi32(k.c0, 22), _mm_slli_epi32(k.c1, 12)), _mm_slli_epi32(k.c2, 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
    }
};

// The bytes of each 64-bit lane reversed, by word shuffles and shifts (SSE2 has no byte shuffle).
inline __m128i byteSwapped64(__m128i x) {
    const __m128i words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
}

// Two 9-byte blocks: bytes 0-7 of each from a 64-bit lane of `heads`, byte 8 the low byte of the
// same lane of `lastBytes`.
inline void storeTwoBlocks(__m128i heads, __m128i lastBytes, std::uint8_t* out) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), heads);
    out[8] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(lastBytes));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 9), _mm_unpackhi_epi64(heads, heads));
    out[17] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(lastBytes, lastBytes)));
}

// Two 12-bit pair blocks in the bit order of MostSignificantFirst or LeastSignificantFirst. Each
// 64-bit lane of a channel's codes holds one block's two pixels, the first pixel's code in the
// low half: shifts of the whole lane move each half into place and drop the other, and a 32-bit
// product (which reads only the low half) shifts the first pixel's code alone. These are the SSE2
// writers; AVX2 machines write pair blocks by byte shuffles (PairBlocksAvx2.h).
template <typename SampleOrder>
struct TwelveBitPairQuad;

template <>
struct TwelveBitPairQuad<MostSignificantFirst> {
    using SampleOrder = MostSignificantFirst;
    static constexpr int bytes = 18;
    static void write(const QuadCodes& k, std::uint8_t* out) {
        const __m128i s0s3 = _mm_or_si128(_mm_slli_epi64(k.c0, 52), _mm_srli_epi64(k.c0, 16));
        const __m128i s1s4 = _mm_or_si128(_mm_slli_epi64(k.c1, 40), _mm_srli_epi64(k.c1, 28));
        const __m128i s2s5 = _mm_or_si128(_mm_mul_epu32(k.c2, _mm_set1_epi32(1 << 28)), _mm_srli_epi64(k.c2, 40));
        const __m128i high64 = _mm_or_si128(_mm_or_si128(s0s3, s1s4), s2s5);
        storeTwoBlocks(byteSwapped64(high64), _mm_srli_epi64(k.c2, 32), out);
    }
};

template <>
struct TwelveBitPairQuad<LeastSignificantFirst> {
    using SampleOrder = LeastSignificantFirst;
    static constexpr int bytes = 18;
    static void write(const QuadCodes& k, std::uint8_t* out) {
        const __m128i firstPixel = _mm_set_epi32(0, -1, 0, -1);
        const __m128i secondPixel = _mm_set_epi32(-1, 0, -1, 0);
        const __m128i s0s3 =
            _mm_or_si128(_mm_and_si128(k.c0, firstPixel), _mm_slli_epi64(_mm_and_si128(k.c0, secondPixel), 4));
        const __m128i s1s4 = _mm_or_si128(_mm_mul_epu32(k.c1, _mm_set1_epi32(1 << 12)),
                                          _mm_slli_epi64(_mm_and_si128(k.c1, secondPixel), 16));
        const __m128i s2s5 = _mm_or_si128(_mm_mul_epu32(k.c2, _mm_set1_epi32(1 << 24)),
                                          _mm_slli_epi64(_mm_and_si128(k.c2, secondPixel), 28));
        const __m128i low64 = _mm_or_si128(_mm_or_si128(s0s3, s1s4), s2s5);
        storeTwoBlocks(low64, _mm_srli_epi64(k.c2, 36), out);
    }
};

// `quads` groups of four pixels into Writer's bytes.
template <typename Sample, int Channels, int Bits, typename Writer, int C0, int C1, int C2>
void quadsSse2(const Sample* pixels, std::uint8_t* out, int quads) {
    for (int q = 0; q < quads; ++q, pixels += 4 * Channels, out += Writer::bytes) {
        Writer::write(quadCodesSse2<Channels, Bits, C0, C1, C2>(pixels), out);
    }
}

#ifdef FRAMLITH_AVX2_KERNELS
template <typename Writer>
constexpr bool writesPairBlocks = false;
template <typename SampleOrder>
constexpr bool writesPairBlocks<TwelveBitPairQuad<SampleOrder>> = true;

// Flattened, so that the AVX2 helpers the writers call are inlined here, where AVX2 is allowed.
// Pair blocks take their codes where the conversion leaves them (PairBlocksAvx2.h): no transpose.
template <typename Sample, int Channels, int Bits, typename Writer, int C0, int C1, int C2>
FRAMLITH_AVX2_KERNEL __attribute__((flatten)) void quadsAvx2(const Sample* pixels, std::uint8_t* out, int quads) {
    for (int q = 0; q < quads; ++q, pixels += 4 * Channels, out += Writer::bytes) {
        if constexpr (writesPairBlocks<Writer>) {
            writePairBlocks<Sample, Channels, Bits, C0, C1, C2, typename Writer::SampleOrder>(pixels, out);
        } else {
            Writer::write(quadCodesAvx2<Channels, Bits, C0, C1, C2>(pixels), out);
        }
    }
}
#endif

// The whole groups of four pixels of a row of three- or four-channel pixels, by the AVX2 kernel
// where the CPU has one (chosen once, when the row encoder is made), else by the SSE2 one.
template <typename Sample, int Channels, int Bits, typename Writer, int C0, int C1, int C2>
class QuadRows {
public:
    QuadRows() {
#ifdef FRAMLITH_AVX2_KERNELS
        if (hasAvx2()) {
            quads_ = &quadsAvx2<Sample, Channels, Bits, Writer, C0, C1, C2>;
        }
#endif
    }

    // Returns the pixels written: `pixels` rounded down to whole groups. Three-channel groups read
    // one sample past their last pixel, so the row's last pixel stays out of them.
    int operator()(const Sample* source, std::uint8_t* out, int pixels) const {
        const int groups = (Channels == 4 ? pixels : pixels - 1) / 4;
        if (groups <= 0) {
            return 0;
        }
        quads_(source, out, groups);
        return groups * 4;
    }

private:
    void (*quads_)(const Sample*, std::uint8_t*, int) = &quadsSse2<Sample, Channels, Bits, Writer, C0, C1, C2>;
};

#else

// Without SSE2 the block encoders write every pixel.
template <typename Sample, int Channels, int Bits, typename Writer, int C0, int C1, int C2>
struct QuadRows {
    int operator()(const Sample*, std::uint8_t*, int) const { return 0; }
};

struct DpxFilledQuad {};
template <typename SampleOrder>
struct TwelveBitPairQuad {};

#endif

}  // namespace Framlith
