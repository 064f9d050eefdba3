#pragma once

#include <cstdint>

#include "convert/blocks/CpuFeatures.h"
#include "convert/blocks/DpxPackedBlock.h"
#include "convert/blocks/Smpte2110Block.h"
#include "convert/encode/QuadCodes.h"

namespace Framlith {

#if defined(__SSE2__)

// Writers of the packed bytes of four pixels' QuadCodes, in whole registers where they can be.

// Four DPX filled words, one store: x86 keeps them in the little-endian order of the layout.
struct DpxFilledQuad {
    static constexpr int bytes = 16;
    template <bool Overlapping>
    static void write(const QuadCodes& k, std::uint8_t* out) {
        const __m128i words =
            _mm_or_si128(_mm_or_si128(_mm_slli_epi32(k.c0, 22), _mm_slli_epi32(k.c1, 12)), _mm_slli_epi32(k.c2, 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), words);
    }
};

// high << 24 | middle << 12 | low of each pixel as a 36-bit number in a 64-bit lane: pixels 0
// and 2 in `even`, 1 and 3 in `odd`, the two pixels of each 12-bit pair block side by side.
inline void pixelNumbers(__m128i high, __m128i middle, __m128i low, __m128i& even, __m128i& odd) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low24 = _mm_or_si128(_mm_slli_epi32(middle, 12), low);
    const __m128i pixels01 =
        _mm_or_si128(_mm_slli_epi64(_mm_unpacklo_epi32(high, zero), 24), _mm_unpacklo_epi32(low24, zero));
    const __m128i pixels23 =
        _mm_or_si128(_mm_slli_epi64(_mm_unpackhi_epi32(high, zero), 24), _mm_unpackhi_epi32(low24, zero));
    even = _mm_unpacklo_epi64(pixels01, pixels23);
    odd = _mm_unpackhi_epi64(pixels01, pixels23);
}

// The bytes of each 64-bit lane reversed.
inline __m128i byteSwapped64(__m128i x) {
    const __m128i words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
    return _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
}

// Two 9-byte blocks: bytes 0-7 of each from a 64-bit lane of `heads`, byte 8 the low byte of the
// same lane of `lastBytes`. Overlapping: one 16-byte store a block, which leaves 7 bytes of
// garbage after the second block for the next group to overwrite; else exact byte counts.
template <bool Overlapping>
inline void storeTwoBlocks(__m128i heads, __m128i lastBytes, std::uint8_t* out) {
    if constexpr (Overlapping) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi64(heads, lastBytes));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 9), _mm_unpackhi_epi64(heads, lastBytes));
    } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), heads);
        out[8] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(lastBytes));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 9), _mm_unpackhi_epi64(heads, heads));
        out[17] = static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(lastBytes, lastBytes)));
    }
}

// Two 12-bit pair blocks in the bit order of MostSignificantFirst or LeastSignificantFirst.
template <typename SampleOrder>
struct TwelveBitPairQuad;

template <>
struct TwelveBitPairQuad<MostSignificantFirst> {
    static constexpr int bytes = 18;
    template <bool Overlapping>
    static void write(const QuadCodes& k, std::uint8_t* out) {
        __m128i even;
        __m128i odd;
        pixelNumbers(k.c0, k.c1, k.c2, even, odd);
        const __m128i high64 = _mm_or_si128(_mm_slli_epi64(even, 28), _mm_srli_epi64(odd, 8));
        storeTwoBlocks<Overlapping>(byteSwapped64(high64), odd, out);
    }
};

template <>
struct TwelveBitPairQuad<LeastSignificantFirst> {
    static constexpr int bytes = 18;
    template <bool Overlapping>
    static void write(const QuadCodes& k, std::uint8_t* out) {
        __m128i even;
        __m128i odd;
        pixelNumbers(k.c2, k.c1, k.c0, even, odd);
        storeTwoBlocks<Overlapping>(_mm_or_si128(even, _mm_slli_epi64(odd, 36)), _mm_srli_epi64(odd, 28), out);
    }
};

// `quads` groups of four pixels into Writer's bytes; only the last group of the row keeps to its
// own bytes, since the next row may belong to another thread.
template <typename Sample, int Bits, typename Writer, int C0, int C1, int C2>
void quadsSse2(const Sample* pixels, std::uint8_t* out, int quads) {
    for (int q = 1; q < quads; ++q, pixels += 16, out += Writer::bytes) {
        Writer::template write<true>(quadCodesSse2<Bits, C0, C1, C2>(pixels), out);
    }
    if (quads > 0) {
        Writer::template write<false>(quadCodesSse2<Bits, C0, C1, C2>(pixels), out);
    }
}

#if defined(FRAMLITH_AVX2_KERNELS)
template <typename Sample, int Bits, typename Writer, int C0, int C1, int C2>
__attribute__((target("avx2"))) void quadsAvx2(const Sample* pixels, std::uint8_t* out, int quads) {
    for (int q = 1; q < quads; ++q, pixels += 16, out += Writer::bytes) {
        Writer::template write<true>(quadCodesAvx2<Bits, C0, C1, C2>(pixels), out);
    }
    if (quads > 0) {
        Writer::template write<false>(quadCodesAvx2<Bits, C0, C1, C2>(pixels), out);
    }
}
#endif

// The whole groups of four pixels of a row of four-channel pixels, by the AVX2 kernel where the
// CPU has one (chosen once, when the row encoder is made), else by the SSE2 one.
template <typename Sample, int Bits, typename Writer, int C0, int C1, int C2>
class QuadRows {
public:
    QuadRows() {
#if defined(FRAMLITH_AVX2_KERNELS)
        if (hasAvx2()) {
            quads_ = &quadsAvx2<Sample, Bits, Writer, C0, C1, C2>;
        }
#endif
    }

    // Returns the pixels written: `pixels` rounded down to whole groups.
    int operator()(const Sample* source, std::uint8_t* out, int pixels) const {
        quads_(source, out, pixels / 4);
        return pixels / 4 * 4;
    }

private:
    void (*quads_)(const Sample*, std::uint8_t*, int) = &quadsSse2<Sample, Bits, Writer, C0, C1, C2>;
};

#else

// Without SSE2 the block encoders write every pixel.
template <typename Sample, int Bits, typename Writer, int C0, int C1, int C2>
struct QuadRows {
    int operator()(const Sample*, std::uint8_t*, int) const { return 0; }
};

struct DpxFilledQuad {};
template <typename SampleOrder>
struct TwelveBitPairQuad {};

#endif

}  // namespace Framlith
