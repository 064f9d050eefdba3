/*
 * Tests of PixelBuffer on a GL test fixture. They cover buffer sizes and the matrix laid over a
 * mapped buffer for many formats, and that only one mapping exists at a time. They also cover
 * refusals of bad input before any OpenGL buffer is named. Fake entry points force glGenBuffers,
 * glMapBuffer and glUnmapBuffer to fail, and the tests check the state left afterwards.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framlith/opengl/OpenGlEntryPoints.h"
#include "framlith/opengl/PixelBuffer.h"
#include "framlith/opengl/TextureFrame.h"
#include "tests/opengl/support/GlNameLedger.h"
#include "tests/support/ErrorOf.h"
#include "tests/opengl/support/ScopedEntryPoint.h"
#include "tests/opengl/support/TextureImages.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using Framlith::PixelBuffer;
using Tolvane::FrameFormat;
using testsupport::errorOf;

class PixelBufferTest : public testsupport::GlImageTest {};

// Buffer rows are as long as OpenGL packs a texture row; the matrix over them counts blocks.
TEST_F(PixelBufferTest, SizesFollowTheTextureRows) {
    using F = FrameFormat;
    // Each row gives the expected bytes per buffer row, the padding after the data, and the matrix
    // shape and element size. For YCbCr422_U10 with 12 columns, 6 elements of 5 bytes fill 30
    // bytes of a 32-byte row, so the padding is 2. For RGB_U8 with 10 columns, 30 bytes sit in a
    // 32-byte row.
    const struct {
        FrameFormat format;
        int rows, cols;
        std::uint64_t rowBytes;
        std::int64_t rowPadding;
        int matRows, matCols;
        std::size_t elementSize;
    } cases[] = {
        {F::YUYV_422(), 1080, 1920, 3840, 0, 1080, 960, 4},
        {F::YCbCr422_U10(), 2, 8, 20, 0, 2, 4, 5},
        {F::YCbCr422_U10(), 2, 12, 32, 2, 2, 6, 5},
        {F::YCbCr422_U10(), 2, 10, 28, 3, 2, 5, 5},
        {F::RGB_U8(), 3, 10, 32, 2, 3, 10, 3},
        {F::BGRA_F32(), 2, 7, 112, 0, 2, 7, 16},
        {F::BGRA_U16(), 2, 3, 24, 0, 2, 3, 8},
        // Three 16-bit values a pixel in texels of four: 2 pixels take 2 texels of 8 bytes.
        {F::BGR_U10(), 2, 2, 16, 4, 2, 2, 6},
        {F::BGR_U10(), 1, 4, 24, 0, 1, 4, 6},
        {F::YCoCg_DXT5(), 8, 8, 32, 0, 2, 2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.format) + " " + std::to_string(c.rows) + "x" + std::to_string(c.cols));
        const auto texture = Tolvane::makeTextureFrame(c.format, c.rows, c.cols);
        PixelBuffer buffer(*texture);
        // The size uses the texture's row count rather than the pixel rows. For the DXT5 row, the
        // matrix has 2 rows of blocks for 8 pixel rows.
        EXPECT_EQ(buffer.size(), c.rowBytes * static_cast<std::uint64_t>(texture->texture().rows()));
        EXPECT_EQ(buffer.rowPadding(), c.rowPadding);
        auto mapping = buffer.map();
        const cv::Mat& mat = mapping->mat();
        ASSERT_NE(mat.data, nullptr);
        EXPECT_EQ(mat.rows, c.matRows);
        EXPECT_EQ(mat.cols, c.matCols);
        EXPECT_EQ(mat.elemSize(), c.elementSize);
        // The matrix step includes the padding, so row starts match the buffer's rows.
        EXPECT_EQ(mat.step[0], c.rowBytes);
        // A padded matrix is continuous only when it has a single row.
        EXPECT_EQ(mat.isContinuous(), c.rowPadding == 0 || c.matRows == 1);
    }
}

// map returns an owning mapping; destroying it releases the buffer for the next map.
TEST_F(PixelBufferTest, MappingTwiceIsRefusedUntilTheFirstIsReleased) {
    Tolvane::FullTexture texture(FrameFormat::BGRA_U8(), 2, 2);
    PixelBuffer buffer(texture);
    auto first = buffer.map();
    EXPECT_TRUE(buffer.mapped());
    EXPECT_EQ(errorOf([&] { buffer.map(); }), "Pixel buffer is already mapped to host");
    first.reset();
    EXPECT_FALSE(buffer.mapped());
    EXPECT_NE(buffer.map()->mat().data, nullptr);
}

// The ledger counts glGenBuffers names. Every refusal below must happen before a buffer is
// generated.
TEST_F(PixelBufferTest, RefusalsBeforeOpenGlLeaveNoBuffer) {
    testsupport::GlNameLedger ledger;
    std::optional<Tolvane::FullTexture> source(std::in_place, FrameFormat::RGBA_U8(), 2, 2);
    // Moving out of the optional leaves *source as a moved-from texture with no valid id.
    Tolvane::FullTexture owner(std::move(*source));
    const auto params = Framlith::PixelBufferParams::readBack();
    // This format reaches a later check than RGB_U16 does: it gets past the OpenGL type but has no
    // OpenCV type.
    const FrameFormat rgba16{Tolvane::Colourspace::RGBA, Tolvane::ChannelType::U16,
                             Tolvane::PixelPacking(8, 4, {1, 1}), "RGBA"};
    EXPECT_EQ(errorOf([&] { PixelBuffer buffer(*source); }), "texture does not have valid id");
    EXPECT_EQ(errorOf([&] { PixelBuffer(FrameFormat::RGB_U8(), 0, 5, params); }),
              "Cannot create pixel buffer of 0 rows, 5 cols");
    EXPECT_EQ(errorOf([&] { PixelBuffer(FrameFormat::BGRA_F32(), 3, -1, params); }),
              "Cannot create pixel buffer of 3 rows, -1 cols");
    EXPECT_EQ(errorOf([&] { PixelBuffer(FrameFormat::RGB_U16(), 1, 1, params); }),
              "OpenGL type not defined for frame format RGB_U16_RGB");
    EXPECT_EQ(errorOf([&] { PixelBuffer(rgba16, 1, 1, params); }),
              "OpenCV type not defined for frame format RGBA_U16_RGBA");
    EXPECT_EQ(ledger.buffersGenerated(), 0);
}

// Fake generator that fills every requested name with 0, as if no buffer could be made.
void generateNoBuffer(gl::GLsizei n, gl::GLuint* names) {
    for (gl::GLsizei i = 0; i < n; ++i)
        names[i] = 0;
}

TEST_F(PixelBufferTest, ABufferOpenGlCannotNameIsReportedForItsDirection) {
    testsupport::ScopedEntryPoint fake(gl::glGenBuffers, &generateNoBuffer);
    auto params = Framlith::PixelBufferParams::readBack();
    EXPECT_EQ(errorOf([&] { PixelBuffer(FrameFormat::BGRA_U8(), 1, 1, params); }),
              "OpenGL could not generate pixel buffer for download");
    // The message names the direction from the target: readBack's download, or upload for the
    // unpack target.
    params.target = gl::GL_PIXEL_UNPACK_BUFFER;
    EXPECT_EQ(errorOf([&] { PixelBuffer(FrameFormat::BGRA_U8(), 1, 1, params); }),
              "OpenGL could not generate pixel buffer for upload");
}

// Fake glMapBuffer that always fails by returning null.
void* mapNothing(gl::GLenum, gl::GLenum) {
    return nullptr;
}

TEST_F(PixelBufferTest, AFailedMapGivesNoMatrixAndLeavesTheBufferUnmapped) {
    Tolvane::FullTexture texture(FrameFormat::BGRA_U8(), 2, 2);
    PixelBuffer buffer(texture);
    {
        testsupport::ScopedEntryPoint fake(gl::glMapBuffer, &mapNothing);
        auto failed = buffer.map();
        // A failed map still returns a mapping object, but its matrix has no data.
        EXPECT_EQ(failed->mat().data, nullptr);
        EXPECT_FALSE(buffer.mapped());
    }
    // With the real glMapBuffer back, the same buffer maps, so the failure left it usable.
    EXPECT_NE(buffer.map()->mat().data, nullptr);
}

// Holds the real glUnmapBuffer so the fake can still unmap and only alter the result.
decltype(gl::glUnmapBuffer) realUnmap = nullptr;
// Really unmaps, then reports GL_FALSE as if the buffer's contents were lost.
gl::GLboolean unmapLosingContents(gl::GLenum target) {
    realUnmap(target);
    return gl::GL_FALSE;
}

TEST_F(PixelBufferTest, LostContentsAreReportedByUnmapAndSwallowedOnRelease) {
    Tolvane::FullTexture texture(FrameFormat::BGRA_U8(), 2, 2);
    PixelBuffer buffer(texture);
    realUnmap = gl::glUnmapBuffer;
    testsupport::ScopedEntryPoint fake(gl::glUnmapBuffer, &unmapLosingContents);
    auto mapping = buffer.map();
    // An explicit unmap turns the false result into an exception naming the buffer id.
    EXPECT_EQ(errorOf([&] { mapping->unmap(); }), "Could not unmap pixel buffer id " + std::to_string(buffer.id()));
    // Even after the throw, the buffer counts as unmapped and the matrix is cleared.
    EXPECT_FALSE(buffer.mapped());
    EXPECT_EQ(mapping->mat().data, nullptr);
    auto released = buffer.map();
    // Destroying a mapping hits the same false result but must not throw.
    EXPECT_NO_THROW(released.reset());
}

}  // namespace
