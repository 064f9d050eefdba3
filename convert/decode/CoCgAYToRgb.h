#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <opencv2/core.hpp>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace Framlith {

// Co and Cg of one colour entry, unscaled. They are stored as 128 + scale x value with
// scale = (scale byte >> 3) + 1; the division truncates toward zero (-27 / 4 = -6).
struct CoCg {
    int co;
    int cg;
};

inline CoCg unscaledCoCg(int storedCo, int storedCg, int scaleByte) {
    const int scale = (scaleByte >> 3) + 1;
    return {(storedCo - 128) / scale, (storedCg - 128) / scale};
}

// R = Y + Co - Cg, G = Y + Cg, B = Y - Co - Cg, each saturated to 0..255, into `Layout`.
template <typename Layout>
void writeRgbFromYCoCg(std::uint8_t* pixel, int y, const CoCg& chroma) {
    pixel[Layout::red] = cv::saturate_cast<std::uint8_t>(y + chroma.co - chroma.cg);
    pixel[Layout::green] = cv::saturate_cast<std::uint8_t>(y + chroma.cg);
    pixel[Layout::blue] = cv::saturate_cast<std::uint8_t>(y - chroma.co - chroma.cg);
}

// One intermediate pixel (Co, Cg, scale byte, Y) into R, G, B of `Layout`, in integer arithmetic.
template <typename Layout>
void coCgAYToRgb(std::uint8_t* pixel, const cv::Vec4b& coCgAY) {
    writeRgbFromYCoCg<Layout>(pixel, coCgAY[3], unscaledCoCg(coCgAY[0], coCgAY[1], coCgAY[2]));
}

// The same sums for a block's pixels at once: a pixel is four 16-bit lanes in the layout's channel
// order, each holding its offset (Co - Cg, Cg, -Co - Cg; 255 for alpha) plus 256 so that no lane is
// negative; adding Y to every lane of one 64-bit word then never carries across lanes (at most
// 767), and the saturating 16-bit to 8-bit pack clamps each lane less 256 to 0..255.
using PixelLanes = std::uint64_t;

constexpr int laneBias = 256;

inline PixelLanes lumaLanes(std::uint32_t y) { return y * 0x0001000100010001ull; }

template <typename Layout>
PixelLanes chromaLanes(const CoCg& chroma) {
    std::uint32_t lane[4] = {laneBias, laneBias, laneBias, laneBias};
    lane[Layout::red] = static_cast<std::uint32_t>(chroma.co - chroma.cg + laneBias);
    lane[Layout::green] = static_cast<std::uint32_t>(chroma.cg + laneBias);
    lane[Layout::blue] = static_cast<std::uint32_t>(-chroma.co - chroma.cg + laneBias);
    if constexpr (Layout::alpha >= 0) {
        lane[Layout::alpha] = 255 + laneBias;
    }
    return PixelLanes{lane[0]} | PixelLanes{lane[1]} << 16 | PixelLanes{lane[2]} << 32 | PixelLanes{lane[3]} << 48;
}

// (storedCo or storedCg - 128) / scale for every scale index (scale byte >> 3) and stored byte.
struct UnscaleTable {
    std::array<std::array<std::int16_t, 256>, 32> value{};

    UnscaleTable() {
        for (int index = 0; index < 32; ++index) {
            for (int stored = 0; stored < 256; ++stored) {
                value[index][stored] = static_cast<std::int16_t>(unscaledCoCg(stored, 0, index << 3).co);
            }
        }
    }

    static const UnscaleTable& get() {
        static const UnscaleTable table;
        return table;
    }
};

// Four pixels of lanes into four pixels of `Layout`.
template <typename Layout>
void storeFourPixels(std::uint8_t* pixels, const PixelLanes (&lanes)[4]) {
    std::uint8_t bytes[16];
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i bias = _mm_set1_epi16(laneBias);
    const __m128i low = _mm_sub_epi16(_mm_set_epi64x(static_cast<long long>(lanes[1]), static_cast<long long>(lanes[0])), bias);
    const __m128i high = _mm_sub_epi16(_mm_set_epi64x(static_cast<long long>(lanes[3]), static_cast<long long>(lanes[2])), bias);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(low, high));
#else
    for (int k = 0; k < 16; ++k) {
        const int lane = static_cast<int>(lanes[k / 4] >> (16 * (k % 4)) & 0xFFFFu) - laneBias;
        bytes[k] = static_cast<std::uint8_t>(std::clamp(lane, 0, 255));
    }
#endif
    if constexpr (Layout::channels == 4) {
        std::memcpy(pixels, bytes, 16);
    } else {
        for (int k = 0; k < 4; ++k) {
            std::memcpy(pixels + k * Layout::channels, bytes + 4 * k, Layout::channels);
        }
    }
}

}  // namespace Framlith
