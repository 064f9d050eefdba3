#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/blocks/YCbCr420U8Block.h"
#include "convert/blocks/YCbCr422U10Block.h"
#include "convert/blocks/YCbCrA4224U12Block.h"
#include "convert/blocks/Yuyv422Block.h"
#include "convert/encode/YCbCrTransform.h"

namespace Framlith {

// Block encoders of the Y'CbCr 4:2:x formats (see EncodeBlocks.h), one instance per source
// layout. Each reads the source pixels of its block and writes every byte of the block.

inline std::uint8_t code8(double value) { return static_cast<std::uint8_t>(ycbcrCode(value, ycbcr::fullScale8)); }
inline std::uint32_t code10(double value) { return ycbcrCode(value, ycbcr::fullScale10); }
inline std::uint32_t code12(double value) { return ycbcrCode(value, ycbcr::fullScale12); }

// Two pixels of one row, left then right.
template <typename Layout>
struct PairEncoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 2;
};

// "YUYV-422": the chroma is the mean of the pair.
template <typename Layout>
struct Yuyv422Encoder : PairEncoder<Layout> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const YCbCr left = pixelToYCbCr<Layout>(pair);
        const YCbCr right = pixelToYCbCr<Layout>(pair + Layout::channels);
        Yuyv422Block{code8(left.y), code8((left.cb + right.cb) * 0.5), code8(right.y), code8((left.cr + right.cr) * 0.5)}
            .write(block);
    }
};

// "9QX-422": as "YUYV-422" with 10-bit codes.
template <typename Layout>
struct YCbCr422U10Encoder : PairEncoder<Layout> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const YCbCr left = pixelToYCbCr<Layout>(pair);
        const YCbCr right = pixelToYCbCr<Layout>(pair + Layout::channels);
        YCbCr422U10Block{code10((left.cb + right.cb) * 0.5), code10(left.y), code10((left.cr + right.cr) * 0.5),
                         code10(right.y)}
            .write(block);
    }
};

// "9QX-420": the chroma is the mean of the four pixels, summed in reading order.
template <typename Layout>
struct YCbCr420U8Encoder {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 2;
    static constexpr int blockColumns = 2;

    void encode(const Sample* top, std::size_t rowStep, std::uint8_t* block) const {
        const Sample* bottom = top + rowStep;
        const YCbCr p[4] = {pixelToYCbCr<Layout>(top), pixelToYCbCr<Layout>(top + Layout::channels),
                            pixelToYCbCr<Layout>(bottom), pixelToYCbCr<Layout>(bottom + Layout::channels)};
        YCbCr420U8Block{code8((((p[0].cb + p[1].cb) + p[2].cb) + p[3].cb) * 0.25),
                        code8((((p[0].cr + p[1].cr) + p[2].cr) + p[3].cr) * 0.25),
                        {code8(p[0].y), code8(p[1].y), code8(p[2].y), code8(p[3].y)}}
            .write(block);
    }
};

// "9QX-4224-HYBRID": 12-bit luma and 10-bit alpha per pixel; the chroma is the left pixel's
// alone. The layout masks every field to its width.
template <typename Layout>
struct YCbCrA4224U12Encoder : PairEncoder<Layout> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const auto* right = pair + Layout::channels;
        const YCbCr left = pixelToYCbCr<Layout>(pair);
        YCbCrA4224U12Block{code10(left.cb),
                           code10(left.cr),
                           code12(left.y),
                           code12(pixelToYCbCr<Layout>(right).y),
                           code10(unitSample<Layout>(pair, Layout::alpha)),
                           code10(unitSample<Layout>(right, Layout::alpha))}
            .write(block);
    }
};

}  // namespace Framlith
