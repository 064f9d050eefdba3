#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framlith/convert/decode/StoreNormalised.h"
#include "framlith/frame/CpuFeatures.h"
#include "framlith/frame/YCbCrCoefficients.h"

namespace Framlith {

// Full-range ITU-T T.871: B = Cb x 1.772 + Y, G = (Y - Cb x 0.34414) - Cr x 0.71414,
// R = Cr x 1.402 + Y, with Cb and Cr centred on half the full scale (127.5 and 511.5), which keeps
// the encoders' rounding unbiased; Y, Cb and Cr are code / full scale, divided, not multiplied by a
// rounded reciprocal.
//
// Every term depends on one code only, so each is tabulated per code, in the output layout's
// channel order: channel k of a pixel is stored from (Y + cbLane[k]) + crLane[k]. Blue takes
// (Y + blue) + 0, green (Y + -greenFromCb) + -greenFromCr, red (Y + 0) + red: the same sums as the
// formulas, since adding zero or a negated term is exact. Alpha takes Y + 2, which every store
// clamps to full scale. Entries are aligned to their size so that none straddles two cache lines
// and each loads whole into one AVX2 register.
struct ChannelLanes {
    alignas(32) double lane[4];
};

inline double codeFraction(std::uint32_t code, double fullScale) { return code / fullScale; }

template <int Codes>
const std::array<double, Codes>& lumaTable() {
    static const std::array<double, Codes> table = [] {
        std::array<double, Codes> values{};
        for (int code = 0; code < Codes; ++code) {
            values[code] = codeFraction(code, Codes - 1);
        }
        return values;
    }();
    return table;
}

template <typename Layout, int Codes>
struct ChromaTables {
    std::array<ChannelLanes, Codes> cb{};
    std::array<ChannelLanes, Codes> cr{};

    ChromaTables() {
        for (int code = 0; code < Codes; ++code) {
            const double centred = codeFraction(code, Codes - 1) - ycbcr::chromaCentre;
            double* b = cb[code].lane;
            double* r = cr[code].lane;
            b[Layout::blue] = centred * ycbcr::blueFromCb;
            b[Layout::green] = -(centred * ycbcr::greenFromCb);
            r[Layout::green] = -(centred * ycbcr::greenFromCr);
            r[Layout::red] = centred * ycbcr::redFromCr;
            if constexpr (Layout::alpha >= 0) {
                b[Layout::alpha] = 2.0;
            }
        }
    }

    static const ChromaTables& get() {
        static const ChromaTables tables;
        return tables;
    }
};

#ifdef FRAMLITH_SSE2_KERNELS

// The chroma lanes of one block, two channels a register.
struct BlockChroma {
    __m128d cbLow;
    __m128d cbHigh;
    __m128d crLow;
    __m128d crHigh;
};

inline BlockChroma blockChroma(const ChannelLanes& cb, const ChannelLanes& cr) {
    return {_mm_load_pd(cb.lane), _mm_load_pd(cb.lane + 2), _mm_load_pd(cr.lane), _mm_load_pd(cr.lane + 2)};
}

// Stores channels 0-1 (`low`) and 2-3 (`high`) by the layout's rule. maxpd/minpd with these
// operand orders answer exactly as std::max(0.0, x) and std::min(top, x); integer samples scale
// first, then clamp, then truncate x + 0.5, as storeNormalisedReference does.
template <typename Layout>
void storeChannels(typename Layout::Sample* pixel, __m128d low, __m128d high) {
    using Sample = typename Layout::Sample;
    if constexpr (std::is_same_v<Sample, float>) {
        const __m128d zero = _mm_setzero_pd();
        const __m128d one = _mm_set1_pd(1.0);
        low = _mm_min_pd(_mm_max_pd(low, zero), one);
        high = _mm_min_pd(_mm_max_pd(high, zero), one);
        const __m128 four = _mm_movelh_ps(_mm_cvtpd_ps(low), _mm_cvtpd_ps(high));
        if constexpr (Layout::channels == 4) {
            _mm_storeu_ps(pixel, four);
        } else {
            float values[4];
            _mm_storeu_ps(values, four);
            std::memcpy(pixel, values, sizeof(float) * Layout::channels);
        }
    } else {
        const __m128d scale = _mm_set1_pd(Layout::fullScale);
        const __m128d zero = _mm_setzero_pd();
        const __m128d half = _mm_set1_pd(0.5);
        low = _mm_add_pd(_mm_min_pd(_mm_max_pd(_mm_mul_pd(low, scale), zero), scale), half);
        high = _mm_add_pd(_mm_min_pd(_mm_max_pd(_mm_mul_pd(high, scale), zero), scale), half);
        const __m128i codes = _mm_unpacklo_epi64(_mm_cvttpd_epi32(low), _mm_cvttpd_epi32(high));
        if constexpr (std::is_same_v<Sample, std::uint8_t>) {
            const __m128i words = _mm_packs_epi32(codes, codes);
            const auto bytes = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
            std::memcpy(pixel, &bytes, Layout::channels);
        } else {
            // Codes up to 65535 through the signed 16-bit pack: offset by 32768, packed, offset back.
            const __m128i offset = _mm_set1_epi32(32768);
            const __m128i words =
                _mm_xor_si128(_mm_packs_epi32(_mm_sub_epi32(codes, offset), offset), _mm_set1_epi16(-32768));
            if constexpr (Layout::channels == 4) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), words);
            } else {
                const auto first = static_cast<std::uint32_t>(_mm_cvtsi128_si32(words));
                const auto third = static_cast<std::uint16_t>(_mm_extract_epi16(words, 2));
                std::memcpy(pixel, &first, sizeof first);
                std::memcpy(pixel + 2, &third, sizeof third);
            }
        }
    }
}

template <typename Layout>
void writeRgbFromYCbCr(typename Layout::Sample* pixel, double luma, const BlockChroma& chroma) {
    const __m128d y = _mm_set1_pd(luma);
    storeChannels<Layout>(pixel, _mm_add_pd(_mm_add_pd(y, chroma.cbLow), chroma.crLow),
                          _mm_add_pd(_mm_add_pd(y, chroma.cbHigh), chroma.crHigh));
}

// As writeRgbFromYCbCr, with alpha (channel 3, float) from its own fraction instead of full scale.
template <typename Layout>
void writeRgbaFromYCbCr(typename Layout::Sample* pixel, double luma, double alpha, const BlockChroma& chroma) {
    static_assert(Layout::alpha == 3 && std::is_same_v<typename Layout::Sample, float>, "alpha in lane 3");
    const __m128d y = _mm_set1_pd(luma);
    const __m128d high = _mm_add_pd(_mm_add_pd(y, chroma.cbHigh), chroma.crHigh);
    storeChannels<Layout>(pixel, _mm_add_pd(_mm_add_pd(y, chroma.cbLow), chroma.crLow),
                          _mm_unpacklo_pd(high, _mm_set_sd(alpha)));
}

#else

struct BlockChroma {
    const ChannelLanes& cb;
    const ChannelLanes& cr;
};

inline BlockChroma blockChroma(const ChannelLanes& cb, const ChannelLanes& cr) { return {cb, cr}; }

template <typename Layout>
void writeRgbFromYCbCr(typename Layout::Sample* pixel, double luma, const BlockChroma& chroma) {
    for (int k = 0; k < Layout::channels; ++k) {
        pixel[k] = storeNormalised<Layout>((luma + chroma.cb.lane[k]) + chroma.cr.lane[k]);
    }
}

template <typename Layout>
void writeRgbaFromYCbCr(typename Layout::Sample* pixel, double luma, double alpha, const BlockChroma& chroma) {
    writeRgbFromYCbCr<Layout>(pixel, luma, chroma);
    pixel[Layout::alpha] = storeNormalised<Layout>(alpha);
}

#endif

}  // namespace Framlith
