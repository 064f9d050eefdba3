/*
 * Checks that the vector kernels widening 10- and 12-bit codes to 16 bits agree with the scalar
 * store, storeNormalised<RgbU16>(code / (2^bits - 1)), on every code. The SSE2 test feeds eight
 * consecutive codes per vector. The AVX2 test feeds sixteen and checks the 10-bit result only for
 * codes below 1024. Each test is compiled only when its kernel macro is defined, and the AVX2 one
 * is skipped at run time when hasAvx2() is false.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framlith/convert/blocks/PixelLayouts.h"
#include "framlith/convert/decode/SixteenBitCodes.h"
#include "framlith/convert/decode/StoreNormalised.h"
#include "framlith/frame/CpuFeatures.h"

using namespace Framlith;

namespace {

#ifdef FRAMLITH_SSE2_KERNELS
using Widen128 = __m128i (*)(__m128i);

// Every n-bit code, eight a vector, against the scalar path's double arithmetic.
template <int Bits>
void expectEveryCodeWidened(Widen128 widen) {
    constexpr int codes = 1 << Bits;
    // codes is a multiple of 8, so the steps of eight cover every code with no partial vector.
    for (int first = 0; first < codes; first += 8) {
        alignas(16) std::uint16_t lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes),
                        widen(_mm_add_epi16(_mm_set1_epi16(static_cast<short>(first)), _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7))));
        for (int k = 0; k < 8; ++k) {
            ASSERT_EQ(lanes[k], storeNormalised<RgbU16>((first + k) / double(codes - 1))) << Bits << "-bit code " << first + k;
        }
    }
}

TEST(SixteenBitCodes, WidenEveryCodeAsTheDoubleArithmeticDoes) {
    expectEveryCodeWidened<10>(sixteenBitFromTenBit);
    expectEveryCodeWidened<12>(sixteenBitFromTwelveBit);
}
#endif

#ifdef FRAMLITH_AVX2_KERNELS
// Loads sixteen codes without alignment and stores both widenings of the same vector, so each
// result array lines up with codes lane for lane.
FRAMLITH_AVX2_KERNEL void widenHalvesWithAvx2(const std::uint16_t* codes, std::uint16_t* tens,
                                                          std::uint16_t* twelves) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(codes));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(tens), sixteenBitFromTenBit(c));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(twelves), sixteenBitFromTwelveBit(c));
}

TEST(SixteenBitCodes, WideTwinsWidenEveryCodeAlike) {
    if (!hasAvx2()) GTEST_SKIP() << "no AVX2 kernels here";
    for (int first = 0; first < 4096; first += 16) {
        std::uint16_t codes[16], tens[16], twelves[16];
        for (int k = 0; k < 16; ++k) codes[k] = static_cast<std::uint16_t>(first + k);
        widenHalvesWithAvx2(codes, tens, twelves);
        for (int k = 0; k < 16; ++k) {
            // Codes of 1024 or more lie outside the 10-bit range, so only the 12-bit result is
            // checked for them.
            if (codes[k] < 1024) {
                ASSERT_EQ(tens[k], storeNormalised<RgbU16>(codes[k] / 1023.0)) << codes[k];
            }
            ASSERT_EQ(twelves[k], storeNormalised<RgbU16>(codes[k] / 4095.0)) << codes[k];
        }
    }
}
#endif

}  // namespace
