#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/convert/decode/DecodeTestSupport.h"
#include "tests/convert/decode/DecoderTableRows.h"
#include "tests/support/Presets.h"

using namespace Tolvane;
using Framlith::PackedToFullTable;

namespace {

using testsupport::Row;
using testsupport::allListedRows;
using F = FrameFormat;
const auto ycbcr = testsupport::ycbcr;
const auto dxt = testsupport::dxt;
const auto unpacking = testsupport::unpacking;

// Each row against its source's float (or, for DXT, RGB/U8) row: the same pixels, in the
// destination's own channel order and scale, with alpha left at full scale. A row bound to the
// wrong channel order or scale fails here.
void expectMatchesTheReferenceRow(const Row& row) {
    const PackedToFullTable& table = row.table();
    const FrameFormat reference = table.count({F::BGRA_F32(), row.source}) ? F::BGRA_F32() : F::RGB_U8();
    const PackedFrame input = testsupport::noiseFrame(row.source, 8, 16, 7);

    const FullFrame output = testsupport::convertWith(table, input, row.destination);
    const FullFrame expected = testsupport::convertWith(table, input, reference);
    ASSERT_EQ(output.rows(), 8);
    ASSERT_EQ(output.cols(), 16);
    ASSERT_EQ(output.format(), row.destination);

    const double scale = fullScaleValue(row.destination.channelType);
    const double referenceScale = fullScaleValue(reference.channelType);
    // 8-bit outputs truncate (unpacking) or decode only the top bits ("9QX-422").
    const double tolerance = row.destination.channelType == ChannelType::U8 ? 0.02 : 0.0005;
    const bool writesAlpha = row.source == F::YCbCrA4224_U12();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            for (char channel : {'R', 'G', 'B'}) {
                const double actual =
                    testsupport::channelValue(output.image(), y, x, testsupport::channelPosition(row.destination, channel));
                const double wanted =
                    testsupport::channelValue(expected.image(), y, x, testsupport::channelPosition(reference, channel));
                ASSERT_NEAR(actual / scale, wanted / referenceScale, tolerance)
                    << channel << " at (" << y << ", " << x << ")";
            }
            const int alpha = testsupport::channelPosition(row.destination, 'A');
            if (alpha >= 0 && !writesAlpha) {
                ASSERT_EQ(testsupport::channelValue(output.image(), y, x, alpha), scale) << "alpha at " << y << ", " << x;
            }
        }
    }
}

TEST(DecoderTables, EveryRowMatchesTheReferenceRowInItsOwnLayout) {
    for (const Row& row : allListedRows()) {
        SCOPED_TRACE(toString(row.source) + " to " + toString(row.destination));
        expectMatchesTheReferenceRow(row);
    }
}

// Frames without pixels come back as filled, empty outputs of the same size; a frame with rows but
// no columns must not reach the per-block loop.
TEST(DecoderTables, EveryRowReturnsEmptyFramesWithoutIterating) {
    for (const Row& row : allListedRows()) {
        for (const auto& [rows, cols] : {std::pair{0, 0}, {4, 0}}) {
            const PackedFrame input(row.source, rows, cols);
            const FullFrame output = testsupport::convertWith(row.table(), input, row.destination);
            EXPECT_EQ(output.rows(), rows) << toString(row.source) << " to " << toString(row.destination);
            EXPECT_EQ(output.cols(), 0);
            EXPECT_EQ(output.format(), row.destination);
        }
    }
}

// Results must not depend on how OpenCV splits the blocks over its threads.
TEST(DecoderTables, OneThreadAndManyGiveIdenticalBytes) {
    const int threads = cv::getNumThreads();
    // One row per kind of per-block loop: bytes, 32-bit words, two passes, 9-byte groups.
    const std::vector<Row> rows{
        {ycbcr, F::YUYV_422(), F::BGRA_F32()},
        {ycbcr, F::YCbCrA4224_U12(), F::BGRA_F32()},
        {dxt, F::YCoCg_DXT5(), F::BGRA_U8()},
        {unpacking, F::RGB_SMPTE_2110(), F::ARGB_U15plus1()},
    };
    for (const Row& row : rows) {
        const PackedFrame input = testsupport::noiseFrame(row.source, 1080, 1920, 11);
        cv::setNumThreads(1);
        const FullFrame single = testsupport::convertWith(row.table(), input, row.destination);
        cv::setNumThreads(8);
        const FullFrame many = testsupport::convertWith(row.table(), input, row.destination);
        EXPECT_TRUE(testsupport::sameBytes(single.image(), many.image()))
            << toString(row.source) << " to " << toString(row.destination);
    }
    cv::setNumThreads(threads);
}

}  // namespace
