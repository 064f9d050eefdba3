#pragma once

#include <cstddef>
#include <cstdint>

#include "framlith/convert/blocks/YCbCr420U8Block.h"
#include "framlith/convert/blocks/YCbCr422U10Block.h"
#include "framlith/convert/blocks/YCbCrA4224U12Block.h"
#include "framlith/convert/blocks/Yuyv422Block.h"
#include "framlith/convert/encode/YCbCrRowsAvx2.h"
#include "framlith/convert/encode/YCbCrTransform.h"

namespace Framlith {

// Block encoders of the Y'CbCr 4:2:x formats (see EncodeBlocks.h), one instance per source
// layout. Each reads the source pixels of its block and writes every byte of the block.

// v x M + 0.5 truncated for both lanes; M is one of the full scales of the codes.
inline CodePair codes(DoublePair values, double fullScale) { return roundedCodes(values * fullScale); }

// The chroma of a 4:2:2 pair: (Cb left + Cb right) x 0.5, and the same for Cr.
inline DoublePair pairMeanChroma(const YCbCrOf<DoublePair>& pair) {
    return DoublePair::of(pair.cb.left() + pair.cb.right(), pair.cr.left() + pair.cr.right()) * 0.5;
}

// The leading blocks of a row through the AVX2 kernel `Rows` where it applies (see
// encodeBlockRow); returns how many it wrote.
template <typename Layout, typename Rows>
struct WideRows {
    int encodeLeading(const typename Layout::Sample* pixels, std::size_t rowStep, std::uint8_t* blocks,
                      int blockCount) const {
        return avx2::leadingBlocks<Rows, Layout>(pixels, rowStep, blocks, blockCount);
    }
};

// Two pixels of one row, left then right.
template <typename Layout, typename Rows>
struct PairEncoder : WideRows<Layout, Rows> {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 1;
    static constexpr int blockColumns = 2;
};

// "YUYV-422": the chroma is the mean of the pair.
template <typename Layout>
struct Yuyv422Encoder : PairEncoder<Layout, avx2::Yuyv422Rows> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const auto p = pairToYCbCr<Layout>(pair, pair + Layout::channels);
        const CodePair y = codes(p.y, ycbcr::fullScale8);
        const CodePair chroma = codes(pairMeanChroma(p), ycbcr::fullScale8);
        Yuyv422Block{static_cast<std::uint8_t>(y.left), static_cast<std::uint8_t>(chroma.left),
                     static_cast<std::uint8_t>(y.right), static_cast<std::uint8_t>(chroma.right)}
            .write(block);
    }
};

// "9QX-422": as "YUYV-422" with 10-bit codes.
template <typename Layout>
struct YCbCr422U10Encoder : PairEncoder<Layout, avx2::YCbCr422U10Rows> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const auto p = pairToYCbCr<Layout>(pair, pair + Layout::channels);
        const CodePair y = codes(p.y, ycbcr::fullScale10);
        const CodePair chroma = codes(pairMeanChroma(p), ycbcr::fullScale10);
        YCbCr422U10Block{chroma.left, y.left, chroma.right, y.right}.write(block);
    }
};

// "9QX-420": the chroma is the mean of the four pixels, summed in reading order.
template <typename Layout>
struct YCbCr420U8Encoder : WideRows<Layout, avx2::YCbCr420U8Rows> {
    using Sample = typename Layout::Sample;
    static constexpr int blockRows = 2;
    static constexpr int blockColumns = 2;

    void encode(const Sample* top, std::size_t rowStep, std::uint8_t* block) const {
        const Sample* bottom = top + rowStep;
        const auto t = pairToYCbCr<Layout>(top, top + Layout::channels);
        const auto b = pairToYCbCr<Layout>(bottom, bottom + Layout::channels);
        const CodePair yTop = codes(t.y, ycbcr::fullScale8);
        const CodePair yBottom = codes(b.y, ycbcr::fullScale8);
        const DoublePair sum = DoublePair::of(((t.cb.left() + t.cb.right()) + b.cb.left()) + b.cb.right(),
                                              ((t.cr.left() + t.cr.right()) + b.cr.left()) + b.cr.right());
        const CodePair chroma = codes(sum * 0.25, ycbcr::fullScale8);
        const auto byte = [](std::uint32_t code) { return static_cast<std::uint8_t>(code); };
        YCbCr420U8Block{byte(chroma.left), byte(chroma.right),
                        {byte(yTop.left), byte(yTop.right), byte(yBottom.left), byte(yBottom.right)}}
            .write(block);
    }
};

// "9QX-4224-HYBRID": 12-bit luma and 10-bit alpha per pixel; the chroma is the left pixel's
// alone. The layout masks every field to its width.
template <typename Layout>
struct YCbCrA4224U12Encoder : PairEncoder<Layout, avx2::YCbCrA4224U12Rows> {
    void encode(const typename Layout::Sample* pair, std::size_t, std::uint8_t* block) const {
        const auto* right = pair + Layout::channels;
        const auto p = pairToYCbCr<Layout>(pair, right);
        const CodePair y = codes(p.y, ycbcr::fullScale12);
        const CodePair chroma = codes(DoublePair::of(p.cb.left(), p.cr.left()), ycbcr::fullScale10);
        const CodePair alpha = codes(unitPair<Layout>(pair, right, Layout::alpha), ycbcr::fullScale10);
        YCbCrA4224U12Block{chroma.left, chroma.right, y.left, y.right, alpha.left, alpha.right}.write(block);
    }
};

}  // namespace Framlith
