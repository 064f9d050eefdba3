/*
 * Checks the tables that map each frame format to the GL internal format, pixel format and data
 * type of its texture, and the arithmetic that turns a frame's width and height into texture
 * columns and rows. Formats in the full table take GL_RGBA or GL_RGBA32F storage, while every
 * packed format uploads its raw bytes as four one-byte channels per texel. Every refusal is
 * checked by its exact message, which errorOf returns from what the callable threw.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "framlith/frame/FrameSize.h"
#include "framlith/opengl/OpenGlApi.h"
#include "framlith/opengl/OpenGlType.h"
#include "framlith/opengl/TextureSizes.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace {

using Tolvane::FrameFormat;
using namespace Framlith::openGlEntryPoints;

using testsupport::errorOf;

struct TextureTypeRow {
    FrameFormat format;
    std::uint32_t internalFormat;
    std::uint32_t pixelFormat;
    std::uint32_t dataType;
    std::uint64_t dataTypeSize;
};

// The size check makes an unexpected extra table entry fail too; each row is then looked up
// through openGlTypeFor, with the internal format paired with its channel count of 4 and the data
// type paired with its byte size.
void expectTable(const Tolvane::OpenGlTypeTable& table, const std::vector<TextureTypeRow>& rows) {
    ASSERT_EQ(table.size(), rows.size());
    for (const auto& row : rows) {
        SCOPED_TRACE(toString(row.format));
        const auto record = Tolvane::openGlTypeFor(row.format, table);
        EXPECT_EQ(record.internalFormat(), std::make_pair(row.internalFormat, std::uint32_t{4}));
        EXPECT_EQ(record.pixelFormat(), row.pixelFormat);
        EXPECT_EQ(record.dataType(), std::make_pair(row.dataType, row.dataTypeSize));
    }
}

TEST(TextureFormats, FullTextureTable) {
    using F = FrameFormat;
    // Eight-bit formats store as GL_RGBA and deeper or float ones as GL_RGBA32F; blue-first orders
    // upload with GL_BGRA.
    expectTable(Tolvane::fullTextureOpenGlTypes(), {
                                                       {F::RGB_U8(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1},
                                                       {F::BGR_U8(), GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 1},
                                                       {F::BGR_U10(), GL_RGBA32F, GL_BGRA, GL_UNSIGNED_SHORT, 2},
                                                       {F::RGBA_U8(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1},
                                                       {F::BGRA_U8(), GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 1},
                                                       {F::ARGB_U8(), GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 1},
                                                       {F::ARGB_U15plus1(), GL_RGBA32F, GL_RGBA, GL_UNSIGNED_SHORT, 2},
                                                       {F::BGRA_U16(), GL_RGBA32F, GL_BGRA, GL_UNSIGNED_SHORT, 2},
                                                       {F::BGRA_F32(), GL_RGBA32F, GL_BGRA, GL_FLOAT, 4},
                                                   });
}

TEST(TextureFormats, PackedTextureTable) {
    using F = FrameFormat;
    std::vector<TextureTypeRow> rows;
    // Every packed format shares one row: raw bytes, four to a texel.
    for (const auto& format : {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110(),
                               F::YUYV_422(), F::YCbCr422_U10(), F::YCoCg_DXT5()})
        rows.push_back({format, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE, 1});
    expectTable(Tolvane::packedTextureOpenGlTypes(), rows);
}

// No preset may be both a full and a packed format, and each preset that is not full must be
// refused by the full table with its name in the message.
TEST(TextureFormats, EveryOtherPresetHasNoTextureFormat) {
    for (const auto& preset : testsupport::allPresets()) {
        const auto& format = preset.format;
        const bool full = Tolvane::isFullTextureFormat(format);
        const bool packed = Tolvane::packedTextureOpenGlTypes().count(format) != 0;
        EXPECT_FALSE(full && packed) << preset.name;
        if (!full) {
            EXPECT_EQ(errorOf([&] { Tolvane::openGlTypeFor(format, Tolvane::fullTextureOpenGlTypes()); }),
                      "OpenGL type not defined for frame format " + toString(format));
        }
    }
    // The column functions refuse a format of the other class with the same message.
    EXPECT_EQ(errorOf([] { Tolvane::fullTextureColumns(FrameFormat::RGB_DPX_FILLED(), 4); }),
              "OpenGL type not defined for frame format RGB_U10_RGB-DPX-FILLED");
    EXPECT_EQ(errorOf([] { Tolvane::packedTextureColumns(FrameFormat::BGRA_U8(), 4); }),
              "OpenGL type not defined for frame format RGBA_U8_BGRA");
}

// Each listed internal format maps to its channel count and any other throws; the message prints
// 0xFFFFFFFF as -1, while dataTypeSize below prints the same value unsigned.
TEST(TextureFormats, ChannelCountOfInternalFormats) {
    const struct {
        std::uint32_t internalFormat;
        std::uint32_t channels;
    } cases[] = {{6403, 1}, {6404, 1}, {6405, 1}, {6406, 1}, {6407, 3}, {6408, 4}, {34836, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Tolvane::channelCountOf(c.internalFormat), c.channels) << c.internalFormat;
    EXPECT_EQ(errorOf([] { Tolvane::channelCountOf(6402); }),
              "Could not determine channel count for OpenGL internal format 6402");
    EXPECT_EQ(errorOf([] { Tolvane::channelCountOf(0xFFFFFFFFu); }),
              "Could not determine channel count for OpenGL internal format -1");
}

TEST(TextureFormats, DataTypeSizes) {
    const struct {
        std::uint32_t dataType;
        std::uint64_t size;
    } cases[] = {{5120, 1}, {5121, 1}, {5122, 2}, {5123, 2}, {5131, 2}, {5124, 4},
                 {5125, 4}, {5126, 4}, {5132, 4}, {5130, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(Tolvane::dataTypeSize(c.dataType), c.size) << c.dataType;
    EXPECT_EQ(errorOf([] { Tolvane::dataTypeSize(5127); }), "Could not determine size of OpenGL data type 5127");
    EXPECT_EQ(errorOf([] { Tolvane::dataTypeSize(0xFFFFFFFFu); }),
              "Could not determine size of OpenGL data type 4294967295");
}

// roundUp gives the least multiple not below the value: 9 becomes 12, 17 becomes 24, and 0 and
// exact multiples such as 8 stay as they are.
TEST(TextureFormats, RoundUp) {
    const struct {
        std::uint32_t value, multiple, result;
    } cases[] = {{0, 4, 0}, {9, 4, 12}, {8, 4, 8}, {1, 1, 1}, {5, 8, 8}, {17, 8, 24}};
    for (const auto& c : cases)
        EXPECT_EQ(Tolvane::roundUp(c.value, c.multiple), c.result) << c.value << " " << c.multiple;
}

// Texels per row and texture rows of a W x H frame.
TEST(TextureFormats, TextureSizes) {
    using F = FrameFormat;
    // The expected columns are the row's bytes rounded up to whole texels: RGB_U8 at width 10 is
    // 30 bytes, rounded to 32, so 8 four-byte texels; YCbCr422_U10 at width 10 is five 5-byte
    // blocks, 25 bytes, so 7 texels; RGB_DPX_PACKED at width 8 is four 9-byte pairs, 36 bytes, so
    // 9 texels. YCoCg_DXT5 keeps one column per pixel but packs four rows into each texture row,
    // so 1080 rows become 270.
    const struct {
        FrameFormat format;
        std::uint32_t width, height, texels, textureRows;
    } cases[] = {
        {F::RGB_U8(), 10, 3, 8, 3},           {F::RGB_U8(), 4, 1, 3, 1},
        {F::BGR_U8(), 1, 1, 1, 1},            {F::BGR_U10(), 5, 2, 4, 2},
        {F::RGBA_U8(), 7, 2, 7, 2},           {F::BGRA_F32(), 13, 1, 13, 1},
        {F::ARGB_U15plus1(), 3, 3, 3, 3},     {F::YUYV_422(), 1920, 1080, 960, 1080},
        {F::YCbCr422_U10(), 8, 2, 5, 2},      {F::YCbCr422_U10(), 10, 2, 7, 2},
        {F::YCbCr422_U10(), 2, 1, 2, 1},      {F::RGB_DPX_PACKED(), 8, 1, 9, 1},
        {F::BGR_SMPTE_2110(), 2, 1, 3, 1},    {F::RGB_SMPTE_2110(), 6, 1, 7, 1},
        {F::YCoCg_DXT5(), 1920, 1080, 1920, 270},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.format) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const bool full = Tolvane::isFullTextureFormat(c.format);
        // Full and packed formats have separate column functions, each refusing the other's
        // formats.
        EXPECT_EQ(full ? Tolvane::fullTextureColumns(c.format, c.width)
                       : Tolvane::packedTextureColumns(c.format, c.width),
                  c.texels);
        EXPECT_EQ(Tolvane::textureRowsFor(c.format, c.height), c.textureRows);
    }
}

// 11 is no multiple of the 2-pixel column block and 1082 is no multiple of the 4-row DXT5 block;
// checkColumnPacking alone gives the same column message.
TEST(TextureFormats, PackingChecksNameTheBlockAndTheSize) {
    EXPECT_EQ(errorOf([] { Tolvane::packedTextureColumns(FrameFormat::YUYV_422(), 11); }),
              "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 11");
    EXPECT_EQ(errorOf([] { Tolvane::textureRowsFor(FrameFormat::YCoCg_DXT5(), 1082); }),
              "Frame format row pixel packing of 4 pixels is incompatible with supplied image rows of 1082");
    EXPECT_EQ(errorOf([] { Tolvane::checkColumnPacking(FrameFormat::YCbCr422_U10(), 11); }),
              "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 11");
}

// Block counts divide the size by the packing: 8 DXT5 rows are 2 blocks of 16-byte elements, 10
// YCbCr422_U10 columns are 5 blocks of 5 bytes, and BGRA_F32 has one pixel per element. The matrix
// element must also match the packing: YUYV_422 wants four channels, so three channels are refused
// whatever their depth.
TEST(TextureFormats, MatrixSizesCountBlocksAndCheckTheElementType) {
    using F = FrameFormat;
    EXPECT_EQ(Tolvane::blockRowsOf(F::YCoCg_DXT5(), 8, CV_8UC(16)), 2);
    EXPECT_EQ(Tolvane::blockColumnsOf(F::YCbCr422_U10(), 10, CV_8UC(5)), 5);
    EXPECT_EQ(Tolvane::blockColumnsOf(F::BGRA_F32(), 7, CV_32FC4), 7);
    EXPECT_EQ(errorOf([] { Tolvane::blockColumnsOf(F::YCbCr422_U10(), 11, CV_8UC(5)); }),
              "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 11");
    EXPECT_EQ(errorOf([] { Tolvane::blockRowsOf(F::YUYV_422(), 2, CV_16UC3); }),
              "Mismatch in channel count between packing format (4) and underlying image matrix "
              "(2 bytes per channel, 3 channels)");
    EXPECT_EQ(errorOf([] { Tolvane::blockRowsOf(F::YUYV_422(), 2, CV_8UC3); }),
              "Mismatch in channel count between packing format (4) and underlying image matrix "
              "(1 bytes per channel, 3 channels)");
}

}  // namespace
