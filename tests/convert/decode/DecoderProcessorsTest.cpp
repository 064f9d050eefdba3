/*
 * Checks the three packed-to-full processors through their converter lookup. Each finds exactly
 * the pairs listed for its table in DecoderTableRows, and a missing pair throws a runtime_error
 * whose text names both formats. An Encoder run from each packed source to BGRA float must give
 * the same bytes as converting with the table directly. Both processors refuse a full frame, each
 * with its own message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framlith/convert/decode/ImageToFullFrame.h"
#include "framlith/convert/decode/ImageYCbCr42xToRGB.h"
#include "framlith/convert/decode/ImageYCoCgDXT5toRGB.h"
#include "framlith/encoder/Encoder.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "tests/convert/decode/DecodeTestSupport.h"
#include "tests/convert/decode/DecoderTableRows.h"
#include "tests/support/ConvertHelpers.h"
#include "tests/support/Presets.h"

using namespace Tolvane;
using namespace Framlith;

namespace {

using F = FrameFormat;

// The listed rows of one decoder table as (destination, source) pairs.
std::vector<FrameFormatPair> listedPairs(testsupport::TableAccessor table) {
    // Rows are chosen by comparing the table accessor function pointers.
    std::vector<FrameFormatPair> pairs;
    for (const testsupport::Row& row : testsupport::allListedRows()) {
        if (row.table == table) {
            pairs.push_back({row.destination, row.source});
        }
    }
    return pairs;
}

// Each table holds exactly its listed rows and its processor finds them; every other pair of
// presets gets the processor's message.
TEST(DecoderProcessors, FindExactlyTheirRowsAndNameTheMissingPair) {
    // The counts equal the listed rows: 7 + 9 + 1 + 5 for the YCbCr sources, 3 per DXT source, and
    // 2 × 11 + 2 × 10 + 2 × 10 for unpacking.
    testsupport::expectFindsExactly<ImageYCbCr42xToRGB>(listedPairs(testsupport::ycbcr), 22,
                                                        "RGB conversion is not supported from ");
    testsupport::expectFindsExactly<ImageYCoCgDXT5toRGB>(listedPairs(testsupport::dxt), 6,
                                                         "RGB conversion is not supported from ");
    testsupport::expectFindsExactly<ImageToFullFrame>(listedPairs(testsupport::unpacking), 62,
                                                      "Unpacking is not supported from ");
}

TEST(DecoderProcessors, MissingPairMessages) {
    using Lookup = PackedToFullConverter (*)(const FrameFormat&, const FrameFormat&);
    const struct {
        Lookup findConverter;
        FrameFormat source;
        FrameFormat destination;
        const char* message;
    } cases[] = {
        {ImageToFullFrame::findConverter, F::RGB_DPX_PACKED(), F::RGB_U16(),
         "Unpacking is not supported from RGB_U12_RGB-DPX-PACKED to RGB_U16_RGB"},
        {ImageYCoCgDXT5toRGB::findConverter, F::YCoCg_DXT5(), F::RGBA_U8(),
         "RGB conversion is not supported from YCoCg_U8_YCoCg-DXT5 to RGBA_U8_RGBA"},
        {ImageYCbCr42xToRGB::findConverter, F::YCbCrA4224_U12(), F::BGRA_U8(),
         "RGB conversion is not supported from YCbCrA_ITU_T871_U12_9QX-4224-HYBRID to RGBA_U8_BGRA"},
    };
    // Each pair is absent from its table: the DPX packed list has no RGB_U16, the DXT rows have no
    // RGBA, and the 4:2:2:4 source has only BGRA float. If no exception is thrown, ADD_FAILURE
    // records the case and the loop goes on.
    for (const auto& c : cases) {
        try {
            c.findConverter(c.source, c.destination);
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Each packed source through an Encoder to the float hub gives the bytes of its direct decode
// (DXT5 through BGRA/U8 and a bit-depth step, which the comparison follows).
TEST(DecoderProcessors, EncoderDecodesEveryPackedSourceToTheHub) {
    const std::pair<FrameFormat, testsupport::TableAccessor> sources[] = {
        {F::YUYV_422(), testsupport::ycbcr},         {F::YCbCr422_U10(), testsupport::ycbcr},
        {F::YCbCr420_U8(), testsupport::ycbcr},      {F::YCbCrA4224_U12(), testsupport::ycbcr},
        {F::RGB_DPX_FILLED(), testsupport::unpacking}, {F::BGR_DPX_FILLED(), testsupport::unpacking},
        {F::RGB_SMPTE_2110(), testsupport::unpacking}, {F::BGR_SMPTE_2110(), testsupport::unpacking},
        {F::YCoCg_DXT5(), testsupport::dxt},
    };
    for (const auto& [source, table] : sources) {
        const PackedFrame input = testsupport::noiseFrame(source, 8, 8, 21);
        cv::Mat expected;
        // The DXT table has no float row, so its reference is the BGRA/U8 decode scaled by 1/255
        // into float.
        if (source == F::YCoCg_DXT5()) {
            testsupport::convertWith(table(), input, F::BGRA_U8()).image().convertTo(expected, CV_32F, 1.0 / 255);
        } else {
            expected = testsupport::convertWith(table(), input, F::BGRA_F32()).image();
        }

        Encoder encoder(source, F::BGRA_F32());
        FrameSinkDestination sink;
        encoder.connect(&sink);
        encoder.start();
        // encode takes a unique_ptr, so the noise is copied into a newly owned frame of the same
        // format and size.
        auto frame = std::make_unique<PackedFrame>(source, 8, 8);
        input.image().copyTo(frame->image());
        encoder.encode(std::move(frame));
        encoder.stop();
        const std::unique_ptr<IFrame> output = sink.takeFrame();
        // If the output is not a FullFrame, ASSERT_NE ends the test before its format and bytes
        // are read.
        auto* full = dynamic_cast<FullFrame*>(output.get());
        ASSERT_NE(full, nullptr) << toString(source);
        EXPECT_EQ(full->format(), F::BGRA_F32());
        EXPECT_TRUE(testsupport::sameBytes(full->image(), expected)) << toString(source);
    }
}

TEST(DecoderProcessors, RefuseFullFramesWithTheirMessages) {
    ImageToFullFrame unpacker(F::BGRA_F32());
    ImageYCbCr42xToRGB ycbcr(F::BGRA_F32());
    // FAIL() is reached only when onNewImage returns instead of throwing.
    try {
        unpacker.onNewImage(std::make_unique<FullFrame>(F::RGB_U8(), 2, 2));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Can only convert packed images");
    }
    try {
        ycbcr.onNewImage(std::make_unique<FullFrame>(F::RGB_U8(), 2, 2));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Can only convert PackedFrame images");
    }
}

}  // namespace
