/*
 * Runs each row of the three encoder tables (YCbCr 4:2:x, YCoCg/DXT and packing) through the same
 * set of checks, with the rows written out here by hand rather than read from the tables. A Row
 * holds an accessor for its table plus the destination and source formats, and `convert` sends a
 * frame through that table. Most tests loop over `allRows` and name each row with SCOPED_TRACE, so
 * one failing row does not hide the others. The checks cover empty frames, thread count, agreement
 * between source layouts, alpha, strided views and sizes that are not whole blocks. The last test
 * compares the lists with what each processor actually finds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"
#include "framlith/convert/encode/ImageRGBtoYCoCgDXT5.h"
#include "framlith/convert/encode/ImageToPackedFrame.h"
#include "framlith/convert/encode/PackingTable.h"
#include "framlith/convert/encode/RGBtoYCbCr42xTable.h"
#include "framlith/convert/encode/RGBtoYCoCgDXT5Table.h"
#include "tests/convert/encode/EncodeTestSupport.h"
#include "tests/support/ConvertHelpers.h"

using namespace testsupport;
using Framlith::FullToPackedTable;
using F = Tolvane::FrameFormat;

namespace {

// The table is reached through a function, so each use calls the accessor. Destination comes
// before source, the same order as the lookup keys built at 279 and in `pairsOf`.
struct Row {
    const FullToPackedTable& (*table)();
    F destination;
    F source;
};

// Every row of the three encoder tables, listed here independently of them: destination, source.
std::vector<Row> ycbcrRows() {
    const auto t = &Framlith::RGBtoYCbCr42xTable;
    return {
        {t, F::YUYV_422(), F::RGB_U8()},          {t, F::YUYV_422(), F::BGR_U8()},
        {t, F::YUYV_422(), F::BGR_U16()},         {t, F::YUYV_422(), F::BGR_F32()},
        {t, F::YUYV_422(), F::BGRA_U8()},         {t, F::YUYV_422(), F::BGRA_U16()},
        {t, F::YUYV_422(), F::BGRA_F32()},        {t, F::YUYV_422(), F::ARGB_U8()},
        {t, F::YUYV_422(), F::ARGB_U15plus1()},
        {t, F::YCbCr422_U10(), F::RGB_U15plus1()}, {t, F::YCbCr422_U10(), F::BGR_U16()},
        {t, F::YCbCr422_U10(), F::BGR_F32()},     {t, F::YCbCr422_U10(), F::BGRA_U8()},
        {t, F::YCbCr422_U10(), F::BGRA_U16()},    {t, F::YCbCr422_U10(), F::BGRA_F32()},
        {t, F::YCbCr422_U10(), F::ARGB_U8()},     {t, F::YCbCr422_U10(), F::ARGB_U15plus1()},
        {t, F::YCbCr420_U8(), F::RGB_U8()},       {t, F::YCbCr420_U8(), F::BGR_U8()},
        {t, F::YCbCr420_U8(), F::BGR_U16()},      {t, F::YCbCr420_U8(), F::BGR_F32()},
        {t, F::YCbCr420_U8(), F::BGRA_U8()},      {t, F::YCbCr420_U8(), F::BGRA_U16()},
        {t, F::YCbCr420_U8(), F::BGRA_F32()},
        {t, F::YCbCrA4224_U12(), F::BGRA_F32()},
    };
}

// Five rows: four 8-bit layouts to YCoCg_DXT5, and RGB_DXT1 from RGBA_U8 only.
std::vector<Row> dxtRows() {
    const auto t = &Framlith::RGBtoYCoCgDXT5Table;
    return {
        {t, F::YCoCg_DXT5(), F::RGB_U8()}, {t, F::YCoCg_DXT5(), F::BGR_U8()}, {t, F::YCoCg_DXT5(), F::RGBA_U8()},
        {t, F::YCoCg_DXT5(), F::BGRA_U8()}, {t, F::RGB_DXT1(), F::RGBA_U8()},
    };
}

std::vector<Row> packingRows() {
    const F destinations[6] = {F::RGB_DPX_FILLED(), F::BGR_DPX_FILLED(), F::RGB_DPX_PACKED(),
                               F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()};
    struct SourceRow {
        F source;
        bool to[6];
    };
    // Columns in the order of `destinations`.
    const SourceRow grid[] = {
        {F::RGB_U8(),        {1, 1, 1, 1, 1, 1}},
        {F::BGR_U8(),        {1, 1, 1, 1, 1, 1}},
        {F::RGB_U10(),       {1, 1, 0, 0, 0, 0}},
        {F::BGR_U10(),       {1, 1, 0, 0, 0, 0}},
        {F::RGB_U12(),       {0, 0, 1, 1, 1, 1}},
        {F::BGR_U12(),       {0, 0, 1, 1, 1, 1}},
        {F::BGR_U16(),       {1, 1, 1, 1, 1, 1}},
        {F::RGB_F32(),       {1, 1, 1, 1, 1, 1}},
        {F::BGR_F32(),       {1, 1, 1, 1, 1, 1}},
        {F::BGRA_U8(),       {1, 1, 1, 1, 1, 1}},
        {F::BGRA_U16(),      {1, 1, 1, 1, 1, 1}},
        {F::BGRA_F32(),      {1, 1, 1, 1, 1, 1}},
        {F::ARGB_U8(),       {1, 1, 1, 1, 1, 1}},
        {F::ARGB_U15plus1(), {1, 1, 1, 1, 1, 1}},
    };
    std::vector<Row> rows;
    for (const SourceRow& row : grid) {
        for (int d = 0; d < 6; ++d) {
            if (row.to[d]) {
                // Rows go in grid order, and within a source in the order of `destinations`.
                rows.push_back({&Framlith::PackingTable, destinations[d], row.source});
            }
        }
    }
    return rows;
}

std::vector<Row> allRows() {
    std::vector<Row> rows = ycbcrRows();
    // The YCbCr rows come first, then the DXT rows, then the packing rows: 25 + 5 + 72 = 102 rows.
    for (const auto& more : {dxtRows(), packingRows()}) {
        rows.insert(rows.end(), more.begin(), more.end());
    }
    return rows;
}

std::string rowName(const Row& row) {
    return Tolvane::toString(row.source) + " to " + Tolvane::toString(row.destination);
}

// The input must be in the row's source format.
PackedFrame convert(const Row& row, const FullFrame& input) {
    return convertWith(row.table(), input, row.destination);
}

// Pure colours, whose samples are exact in every channel type, in a pattern that tells the
// three colour channels apart; alpha varies and must not matter.
Colour patternColour(int row, int column) {
    // The three low bits of k give R, G and B as 0 or 1. For row 0, column 1: k = 5, so the colour
    // is (1, 0, 1). Alpha is (row + column) % 3 / 2, so it steps through 0, 0.5 and 1. For row 0,
    // column 1 that is 0.5.
    const int k = (row * 3 + column * 5) % 8;
    return {double(k & 1), double(k >> 1 & 1), double(k >> 2 & 1), ((row + column) % 3) / 2.0};
}

// Random samples over and beyond the source's range, with NaN and infinities in floats.
FullFrame randomFrame(const F& format, int rows, int columns) {
    FullFrame frame(format, rows, columns);
    // A fixed seed means every call with the same format and size fills the same values.
    cv::RNG rng(12345);
    cv::Mat& image = frame.image();
    if (image.depth() == CV_32F) {
        // The range runs past 0 and 1 on both sides, so the kernels' clamping is exercised.
        rng.fill(image, cv::RNG::UNIFORM, -0.25, 1.25);
        const float specials[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                  -std::numeric_limits<float>::infinity()};
        for (int i = 0; i < 3; ++i) {
            // Element i of row i is channel i of the first pixel. So NaN, +inf and -inf land in
            // pixel 0 of rows 0, 1 and 2, one per colour channel. The frame must have at least
            // three rows, and both callers pass 96 and 24.
            image.ptr<float>(i)[i] = specials[i];
        }
    } else {
        // The upper bound is exclusive, so this covers every stored code. For sources narrower
        // than their storage, such as 10- or 12-bit samples in 16-bit cells, it also covers codes
        // beyond their range.
        rng.fill(image, cv::RNG::UNIFORM, 0, image.depth() == CV_8U ? 256 : 65536);
    }
    return frame;
}

TEST(EncoderRows, EmptyFramesGiveEmptyFramesWithoutRunningABlock) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        // Zero rows, zero columns, or both. The output must still carry the destination format and
        // the input's size.
        for (const auto& size : {std::pair<int, int>{0, 0}, {8, 0}, {0, 8}}) {
            const PackedFrame output = convert(row, FullFrame(row.source, size.first, size.second));
            EXPECT_EQ(output.format(), row.destination);
            EXPECT_EQ(output.rows(), size.first);
            EXPECT_EQ(output.cols(), size.second);
        }
    }
}

TEST(EncoderRows, SameBytesWithOneThreadAndMany) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        const FullFrame input = randomFrame(row.source, 96, 64);
        // The saved count is put back after both conversions. EXPECT_EQ does not leave the loop,
        // so the restore always runs.
        const int threads = cv::getNumThreads();
        cv::setNumThreads(1);
        const auto single = allBytes(convert(row, input));
        cv::setNumThreads(8);
        const auto many = allBytes(convert(row, input));
        cv::setNumThreads(threads);
        EXPECT_EQ(single, many);
    }
}

// Each destination's blocks must not depend on which source layout carried the colours: this
// catches a row bound to the wrong layout, channel order or scale.
TEST(EncoderRows, OneColourGivesTheSameBlocksFromEverySource) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        // RGB_DXT1 is only reachable from RGBA_U8. Every other destination uses BGRA_U8 when its
        // table has that pair, and otherwise falls back to BGRA_F32, which is the only source
        // YCbCrA4224_U12 has.
        const F reference = row.destination == F::RGB_DXT1() ? F::RGBA_U8() : F::BGRA_U8();
        const F referenceSource = row.table().count({row.destination, reference}) ? reference : F::BGRA_F32();
        const auto expected = allBytes(convert({row.table, row.destination, referenceSource},
                                               frameOf(referenceSource, 8, 8, patternColour)));
        EXPECT_EQ(allBytes(convert(row, frameOf(row.source, 8, 8, patternColour))), expected);
    }
}

// Only the hybrid layout carries alpha; every other block must not change with it.
TEST(EncoderRows, AlphaIsReadByTheHybridLayoutOnly) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        // Sources without an alpha channel have nothing to vary, so they are skipped.
        if (channelPosition(row.source, 'A') < 0) {
            continue;
        }
        // Builds a colour function that keeps `patternColour`'s R, G and B but fixes alpha to the
        // given value.
        const auto withAlpha = [](double alpha) {
            return [alpha](int row, int column) {
                Colour colour = patternColour(row, column);
                colour.a = alpha;
                return colour;
            };
        };
        const auto transparent = allBytes(convert(row, frameOf(row.source, 8, 8, withAlpha(0.0))));
        const auto opaque = allBytes(convert(row, frameOf(row.source, 8, 8, withAlpha(1.0))));
        if (row.destination == F::YCbCrA4224_U12()) {
            EXPECT_NE(transparent, opaque);
        } else {
            EXPECT_EQ(transparent, opaque);
        }
    }
}

// Source pixels are addressed through the row step: a view into a larger matrix reads as its copy.
TEST(EncoderRows, ReadsAViewIntoALargerMatrixLikeItsCopy) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        const FullFrame large = randomFrame(row.source, 24, 20);
        // An 8-wide, 16-high window starting at (4, 4) inside a 20-column frame. Its rows are not
        // contiguous, while 8 and 16 stay whole blocks for every destination listed.
        const cv::Mat view = large.image()(cv::Rect(4, 4, 8, 16));
        ASSERT_FALSE(view.isContinuous());
        EXPECT_EQ(allBytes(convert(row, FullFrame(row.source, view, false))),
                  allBytes(convert(row, FullFrame(row.source, view.clone(), false))));
    }
}

TEST(EncoderRows, SizesThatAreNotWholeBlocksAreRefused) {
    for (const Row& row : allRows()) {
        SCOPED_TRACE(rowName(row));
        const int blockRows = static_cast<int>(row.destination.packing.blockRows());
        const int blockColumns = static_cast<int>(row.destination.packing.blockColumns());
        // One column past a single block, for example 3 for a two-pixel block or 5 for a
        // four-pixel one. The row count stays a whole multiple so that only the width is at fault.
        // Destinations with one-pixel blocks are skipped.
        if (blockColumns > 1) {
            const int columns = blockColumns + 1;
            try {
                convert(row, FullFrame(row.source, 3 * blockRows, columns));
                ADD_FAILURE() << "a width of " << columns << " was accepted";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Frame format column pixel packing of " + std::to_string(blockColumns) +
                              " pixels is incompatible with supplied image columns of " + std::to_string(columns));
            }
        }
        if (blockRows > 1) {
            // One row past a block, with the width kept at two whole blocks, so that only the
            // height is at fault.
            const int rows = blockRows + 1;
            try {
                convert(row, FullFrame(row.source, rows, 2 * blockColumns));
                ADD_FAILURE() << "a height of " << rows << " was accepted";
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Frame format row pixel packing of " + std::to_string(blockRows) +
                              " pixels is incompatible with supplied image rows of " + std::to_string(rows));
            }
        }
    }
}

// Builds the pairs in destination, source order, matching the key order used by the table lookups.
std::vector<Tolvane::FrameFormatPair> pairsOf(const std::vector<Row>& rows) {
    std::vector<Tolvane::FrameFormatPair> pairs;
    for (const Row& row : rows) {
        pairs.push_back({row.destination, row.source});
    }
    return pairs;
}

// Over every pair of presets, exactly the listed pairs are found; the others are refused with
// the processor's lookup message.
TEST(EncoderTables, HoldExactlyTheirRowsOverEveryPairOfPresets) {
    // The counts match the lengths of the three lists above: 25, 5 and 72.
    expectFindsExactly<Framlith::ImageRGBtoYCbCr42x>(pairsOf(ycbcrRows()), 25,
                                                     "YCbCr 4:2:2 conversion is not supported from ");
    expectFindsExactly<Framlith::ImageRGBtoYCoCgDXT5>(pairsOf(dxtRows()), 5, "DXT conversion is not supported from ");
    expectFindsExactly<Framlith::ImageToPackedFrame>(pairsOf(packingRows()), 72, "Packing is not supported from ");
}

}  // namespace
