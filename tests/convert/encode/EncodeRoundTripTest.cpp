#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framlith/convert/decode/UnpackingTable.h"
#include "framlith/convert/decode/YCbCr42xToRGBTable.h"
#include "framlith/convert/decode/YCoCgDXT5toRGBTable.h"
#include "framlith/convert/encode/PackingTable.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"

using namespace testsupport;
using F = Tolvane::FrameFormat;

namespace {

// Every code of the depth in every channel, each channel running through them in another order.
FullFrame everyCode(const F& format, int codes) {
    const int columns = 64;
    FullFrame frame(format, codes / columns, columns);
    for (int i = 0; i < codes; ++i) {
        cv::Vec3w& pixel = frame.image().at<cv::Vec3w>(i / columns, i % columns);
        pixel = {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(codes - 1 - i),
                 static_cast<std::uint16_t>((i + codes / 2) % codes)};
    }
    return frame;
}

struct LosslessCase {
    F source;
    int codes;
    std::vector<F> packings;
};

// 10-bit through DPX filled and 12-bit through DPX packed and SMPTE ST 2110 come back unchanged,
// in both sample orders of source and packing.
TEST(PackingRoundTrip, EveryCodeOfTheSameDepthComesBackUnchanged) {
    const LosslessCase cases[] = {
        {F::RGB_U10(), 1024, {F::RGB_DPX_FILLED(), F::BGR_DPX_FILLED()}},
        {F::BGR_U10(), 1024, {F::RGB_DPX_FILLED(), F::BGR_DPX_FILLED()}},
        {F::RGB_U12(), 4096, {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()}},
        {F::BGR_U12(), 4096, {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()}},
    };
    for (const LosslessCase& c : cases) {
        const FullFrame input = everyCode(c.source, c.codes);
        for (const F& packing : c.packings) {
            const FullFrame output =
                convertWith(Framlith::UnpackingTable(), convertWith(Framlith::PackingTable(), input, packing), c.source);
            EXPECT_TRUE(sameBytes(output.image(), input.image()))
                << Tolvane::toString(c.source) << " through " << Tolvane::toString(packing);
        }
    }
}

// Every packed code, unpacked to the float and 16-bit hub formats and packed again, gives back
// its own bytes: the scaled paths invert each other exactly.
TEST(PackingRoundTrip, EveryPackedCodeSurvivesTheHubFormats) {
    struct Case {
        F packing;
        int codes;
    };
    for (const Case& c : {Case{F::RGB_DPX_FILLED(), 1024}, Case{F::BGR_DPX_FILLED(), 1024},
                          Case{F::RGB_DPX_PACKED(), 4096}, Case{F::RGB_SMPTE_2110(), 4096},
                          Case{F::BGR_SMPTE_2110(), 4096}}) {
        const F depth = c.codes == 1024 ? F::RGB_U10() : F::RGB_U12();
        const PackedFrame packed = convertWith(Framlith::PackingTable(), everyCode(depth, c.codes), c.packing);
        for (const F& hub : {F::BGRA_F32(), F::BGRA_U16()}) {
            const FullFrame unpacked = convertWith(Framlith::UnpackingTable(), packed, hub);
            EXPECT_EQ(allBytes(convertWith(Framlith::PackingTable(), unpacked, c.packing)), allBytes(packed))
                << Tolvane::toString(c.packing) << " through " << Tolvane::toString(hub);
        }
    }
}

// Flat grey 4 x 4 blocks, one per grey, through each lossy layout and back to BGRA/U8: the worst
// difference of green and of red or blue. YCoCg-DXT5 gives every grey back exactly. The Y'CbCr
// layouts store neutral chroma as the code 128 while their decoders centre it at 127.5, so a grey
// comes back with red and blue up to one code high and green up to one code low.
TEST(LossyRoundTrip, FlatGreyBlocks) {
    struct Case {
        const Framlith::FullToPackedTable& (*encoders)();
        const Framlith::PackedToFullTable& (*decoders)();
        F packed;
        int green;
        int redAndBlue;
    };
    const Case cases[] = {
        {&Framlith::RGBtoYCoCgDXT5Table, &Framlith::YCoCgDXT5toRGBTable, F::YCoCg_DXT5(), 0, 0},
        {&Framlith::RGBtoYCbCr42xTable, &Framlith::YCbCr42xToRGBTable, F::YUYV_422(), 1, 1},
        {&Framlith::RGBtoYCbCr42xTable, &Framlith::YCbCr42xToRGBTable, F::YCbCr420_U8(), 1, 1},
    };
    FullFrame input(F::BGRA_U8(), 4, 4 * 256);
    for (int column = 0; column < input.cols(); ++column) {
        for (int row = 0; row < 4; ++row) {
            const auto grey = static_cast<std::uint8_t>(column / 4);
            input.image().at<cv::Vec4b>(row, column) = {grey, grey, grey, 255};
        }
    }
    for (const Case& c : cases) {
        const FullFrame output = convertWith(c.decoders(), convertWith(c.encoders(), input, c.packed), F::BGRA_U8());
        cv::Mat difference;
        cv::absdiff(output.image(), input.image(), difference);
        std::vector<cv::Mat> channels;
        cv::split(difference, channels);
        double blue = 0;
        double green = 0;
        double red = 0;
        cv::minMaxLoc(channels[0], nullptr, &blue);
        cv::minMaxLoc(channels[1], nullptr, &green);
        cv::minMaxLoc(channels[2], nullptr, &red);
        EXPECT_EQ(green, c.green) << Tolvane::toString(c.packed);
        EXPECT_EQ(std::max(red, blue), c.redAndBlue) << Tolvane::toString(c.packed);
    }
}

}  // namespace
