#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

#include "framlith/convert/encode/CoCgAY.h"
#include "framlith/convert/encode/Dxt1Compressor.h"
#include "framlith/convert/encode/Dxt1Sse2.h"
#include "framlith/convert/encode/EncodeBlocks.h"
#include "framlith/convert/encode/YCoCgDxt5Compressor.h"
#include "framlith/convert/encode/YCoCgDxt5Sse2.h"

namespace Framlith {

// The DXT functions produce one preset each and say so when asked for another.
inline void requireDxtDestination(const char* kind, const Tolvane::FrameFormat& supported,
                                  const Tolvane::FrameFormat& requested) {
    if (requested != supported) {
        throw std::runtime_error(std::string(kind) + " conversion destination format only supports " +
                                 Tolvane::toString(supported) + ", no support for  " + Tolvane::toString(requested));
    }
}

// Block encoders (see EncodeBlocks.h) of 4 x 4 blocks of 8-bit pixels.
struct DxtBlockShape {
    using Sample = std::uint8_t;
    static constexpr int blockRows = 4;
    static constexpr int blockColumns = 4;
};

// The portable compressors, step by step: each pixel goes to the CoCgAY intermediate as the
// block is read, so that no intermediate frame is made.
template <typename Layout>
struct PortableYCoCgDxt5Encoder : DxtBlockShape {
    void encode(const std::uint8_t* topLeft, std::size_t rowStep, std::uint8_t* block) const {
        DxtBlockPixels pixels = coCgAYBlock<Layout>(topLeft, rowStep);
        compressYCoCgDxt5Block(pixels, block);
    }
};

struct PortableDxt1Encoder : DxtBlockShape {
    void encode(const std::uint8_t* topLeft, std::size_t rowStep, std::uint8_t* block) const {
        compressDxt1Block(copyDxtBlock(topLeft, rowStep), block);
    }
};

// The x86 vector compressors write the same bytes. The YCoCg one reads 4-byte pixels: 3-byte
// ones are first spread into them (red stays at its byte, 0 or 2).
#ifdef FRAMLITH_SSE2_KERNELS
template <typename Layout>
struct YCoCgDxt5Encoder : DxtBlockShape {
    static_assert(Layout::green == 1 && (Layout::red == 0 || Layout::red == 2), "red, green, blue in a row");

    void encode(const std::uint8_t* topLeft, std::size_t rowStep, std::uint8_t* block) const {
        if constexpr (Layout::channels == 4) {
            compressYCoCgDxt5Sse2<Layout::red>(topLeft, rowStep, block);
        } else {
            std::uint8_t spread[64];
            for (int pixel = 0; pixel < 16; ++pixel) {
                std::memcpy(spread + 4 * pixel, topLeft + (pixel / 4) * rowStep + (pixel % 4) * 3, 3);
            }
            compressYCoCgDxt5Sse2<Layout::red>(spread, 16, block);
        }
    }
};
#else
template <typename Layout>
using YCoCgDxt5Encoder = PortableYCoCgDxt5Encoder<Layout>;
#endif

#ifdef FRAMLITH_SSE2_KERNELS
struct Dxt1Encoder : DxtBlockShape {
    void encode(const std::uint8_t* topLeft, std::size_t rowStep, std::uint8_t* block) const {
        compressDxt1Sse2(topLeft, rowStep, block);
    }
};
#else
using Dxt1Encoder = PortableDxt1Encoder;
#endif

template <typename Layout>
Tolvane::PackedFrame convertToYCoCgDxt5(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    requireDxtDestination("DXT5", Tolvane::FrameFormat::YCoCg_DXT5(), outputFormat);
    return encodeBlocks<typename Layout::Pixel, cv::Vec<std::uint8_t, 16>, YCoCgDxt5Encoder<Layout>>(
        input, Tolvane::FrameFormat::YCoCg_DXT5());
}

inline Tolvane::PackedFrame convertToRgbDxt1(const Tolvane::FullFrame& input, const Tolvane::FrameFormat& outputFormat) {
    requireDxtDestination("DXT1", Tolvane::FrameFormat::RGB_DXT1(), outputFormat);
    return encodeBlocks<cv::Vec4b, cv::Vec<std::uint8_t, 8>, Dxt1Encoder>(input, Tolvane::FrameFormat::RGB_DXT1());
}

}  // namespace Framlith
