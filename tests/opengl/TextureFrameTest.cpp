/*
 * Checks texture frames through real GL calls: how a frame's size becomes its texture's size,
 * which requests are refused before GL is called, how a texture that GL refuses to store is
 * cleaned up, and how moving a frame or a Texture2D hands over the texture name. GlNameLedger is
 * read for how many texture names were generated, which are still live and how many deletes named
 * zero since the ledger was made.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framlith/opengl/OpenGlEntryPoints.h"
#include "framlith/opengl/TextureFrame.h"
#include "tests/opengl/support/GlNameLedger.h"
#include "tests/opengl/support/GlTest.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/Presets.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using Tolvane::FrameFormat;
using Tolvane::FullTexture;
using Tolvane::PackedTexture;
using Tolvane::makeTextureFrame;

using testsupport::errorOf;

class TextureFrameTest : public testsupport::GlTest {};

TEST_F(TextureFrameTest, TextureSizeAndReportedFrameSize) {
    using F = FrameFormat;
    // The frame reports the rows and columns it was given, while its texture takes the packed
    // size: YCoCg_DXT5 at 1080 by 1920, for one, has a 270-row texture. Every texture has the
    // format GL_RGBA.
    const struct {
        FrameFormat format;
        std::uint32_t rows, cols;
        int textureRows, textureCols;
    } cases[] = {
        {F::RGB_U8(), 3, 10, 3, 8},
        {F::BGR_U10(), 2, 5, 2, 4},
        {F::BGRA_F32(), 2, 13, 2, 13},
        {F::ARGB_U15plus1(), 1, 3, 1, 3},
        {F::YUYV_422(), 1080, 1920, 1080, 960},
        {F::YCbCr422_U10(), 1, 8, 1, 5},
        // 25 bytes in 7 texels: room for 11 pixels, but the frame stays 10 wide.
        {F::YCbCr422_U10(), 2, 10, 2, 7},
        {F::RGB_DPX_PACKED(), 1, 6, 1, 7},
        {F::BGR_SMPTE_2110(), 1, 2, 1, 3},
        {F::YCoCg_DXT5(), 1080, 1920, 270, 1920},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.format) + " " + std::to_string(c.rows) + "x" + std::to_string(c.cols));
        const auto frame = makeTextureFrame(c.format, c.rows, c.cols);
        EXPECT_EQ(frame->format(), c.format);
        EXPECT_EQ(frame->rows(), static_cast<int>(c.rows));
        EXPECT_EQ(frame->cols(), static_cast<int>(c.cols));
        EXPECT_EQ(frame->texture().rows(), c.textureRows);
        EXPECT_EQ(frame->texture().cols(), c.textureCols);
        EXPECT_EQ(frame->texture().format(), gl::GL_RGBA);
        EXPECT_EQ(gl::glIsTexture(frame->texture().id()), gl::GL_TRUE);
    }
}

// Each case throws before a texture name is generated, as the ledger's zero count after the loop
// shows. Size messages report the texture size, so RGB_U8 at width 5, which is 15 bytes rounded up
// to 4 texels, gives (0, 4); a row count of 2147483648 exceeds the largest int.
TEST_F(TextureFrameTest, RefusalsBeforeOpenGlCreateNoTexture) {
    using F = FrameFormat;
    const struct {
        FrameFormat format;
        bool full;
        std::uint32_t rows, cols;
        std::string message;
    } cases[] = {
        {F::RGB_DPX_FILLED(), true, 2, 2, "OpenGL type not defined for frame format RGB_U10_RGB-DPX-FILLED"},
        {F::BGRA_U8(), false, 2, 2, "OpenGL type not defined for frame format RGBA_U8_BGRA"},
        {F::YCoCg_DXT5(), false, 1082, 8,
         "Frame format row pixel packing of 4 pixels is incompatible with supplied image rows of 1082"},
        {F::YUYV_422(), false, 4, 11,
         "Frame format column pixel packing of 2 pixels is incompatible with supplied image columns of 11"},
        {F::RGB_U8(), true, 0, 5, "Number of Texture2D rows/cols must be greater than zero (0, 4)"},
        {F::BGRA_U8(), true, 3, 0, "Number of Texture2D rows/cols must be greater than zero (3, 0)"},
        {F::YUYV_422(), false, 0, 0, "Number of Texture2D rows/cols must be greater than zero (0, 0)"},
        {F::BGRA_U8(), true, 2147483648u, 2, "Number of Texture2D rows/cols must be at most 2147483647 (2147483648, 2)"},
    };
    testsupport::GlNameLedger ledger;
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.format));
        EXPECT_EQ(errorOf([&] {
                      // full picks which class is constructed, so each format is tried against the
                      // class whose rules refuse it.
                      if (c.full)
                          FullTexture(c.format, c.rows, c.cols);
                      else
                          PackedTexture(c.format, c.rows, c.cols);
                  }),
                  c.message);
    }
    EXPECT_EQ(ledger.texturesGenerated(), 0);
}

TEST_F(TextureFrameTest, StorageOpenGlRefusesIsReportedAndLeavesNoTexture) {
    gl::GLint largest = 0;
    gl::glGetIntegerv(0x0D33 /* GL_MAX_TEXTURE_SIZE */, &largest);
    ASSERT_GT(largest, 0);
    testsupport::GlNameLedger ledger;
    // One column past GL_MAX_TEXTURE_SIZE makes GL refuse storage with GL_INVALID_VALUE; exactly
    // one name is generated and none is left live, so the failed texture has been deleted.
    EXPECT_EQ(errorOf([&] { FullTexture(FrameFormat::BGRA_U8(), 1, static_cast<std::uint32_t>(largest) + 1); }),
              "Failed to create OpenGL texture, OpenGL error: GL_INVALID_VALUE");
    EXPECT_EQ(ledger.texturesGenerated(), 1);
    EXPECT_TRUE(ledger.liveTextures().empty());
}

TEST_F(TextureFrameTest, AnEarlierErrorIsNotBlamedOnTextureCreation) {
    gl::glBindTexture(0x1234, 0);  // leaves GL_INVALID_ENUM pending
    // Construction must not throw for an error it did not cause.
    EXPECT_NO_THROW(FullTexture(FrameFormat::RGBA_U8(), 2, 2));
}

TEST_F(TextureFrameTest, MovedFrameOwnsTheTextureAndTheEmptiedOneDeletesNothing) {
    testsupport::GlNameLedger ledger;
    gl::GLuint name = 0;
    {
        std::optional<FullTexture> source(std::in_place, FrameFormat::BGRA_F32(), 4, 4);
        name = source->texture().id();
        FullTexture moved(std::move(*source));
        EXPECT_EQ(moved.texture().id(), name);
        EXPECT_EQ(moved.cols(), 4);
        // The emptied source holds name 0, and destroying it deletes nothing, not even name 0; the
        // texture lives on until moved is destroyed at the end of the block.
        EXPECT_EQ(source->texture().id(), 0u);
        source.reset();
        EXPECT_EQ(gl::glIsTexture(name), gl::GL_TRUE);
        EXPECT_EQ(ledger.deletesOfZero(), 0);
    }
    EXPECT_EQ(gl::glIsTexture(name), gl::GL_FALSE);
    EXPECT_TRUE(ledger.liveTextures().empty());
}

TEST_F(TextureFrameTest, Texture2DChecksSizeAndName) {
    const FullTexture frame(FrameFormat::RGBA_U8(), 1, 1);
    const auto name = frame.texture().id();
    // Texture2D refuses non-positive rows or columns and a name GL does not know as a texture.
    EXPECT_EQ(errorOf([&] { Tolvane::Texture2D(0, 5, gl::GL_RGBA, name); }),
              "Number of Texture2D rows/cols must be greater than zero (0, 5)");
    EXPECT_EQ(errorOf([&] { Tolvane::Texture2D(2, -1, gl::GL_RGBA, name); }),
              "Number of Texture2D rows/cols must be greater than zero (2, -1)");
    EXPECT_EQ(errorOf([] { Tolvane::Texture2D(2, 2, gl::GL_RGBA, 987654); }),
              "Supplied ID 987654 is not a valid texture ID");

    Tolvane::Texture2D handle(1, 1, gl::GL_RGBA, name);
    auto& self = handle;
    // Self-move-assignment must leave the handle intact; a move construction then hands the name
    // over and zeroes every field of the source.
    handle = std::move(self);
    EXPECT_EQ(handle.id(), name);
    Tolvane::Texture2D taken(std::move(handle));
    EXPECT_EQ(taken.id(), name);
    EXPECT_EQ(handle.id(), 0u);
    EXPECT_EQ(handle.rows(), 0);
    EXPECT_EQ(handle.cols(), 0);
    EXPECT_EQ(handle.format(), 0u);
}

}  // namespace
