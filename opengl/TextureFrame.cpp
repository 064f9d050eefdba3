/*
 * Creates and owns the OpenGL texture behind a texture frame, and sizes it for full or packed
 * formats. A frame's constructor picks the OpenGL type from the format and a type table.
 * createTexture then validates the request, allocates storage and wraps the texture name in a
 * Texture2D. The destructor hands that name back to a GlName built with deleteTexture. FullTexture
 * and PackedTexture differ only in how pixel sizes become texel sizes and back, and
 * makeTextureFrame chooses between them by the kind of format.
 */
#include "framlith/opengl/TextureFrame.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/GlName.h"
#include "framlith/opengl/TextureSizes.h"

namespace Tolvane {

namespace gl = Framlith::openGlEntryPoints;

namespace {

// Everything that can be refused without OpenGL is refused before the first call, so a refusal
// leaves no texture behind.
void checkTextureRequest(const OpenGlType& type, std::uint32_t rows, std::uint32_t columns) {
    // The suffix is built first so that both size errors report the requested size, for example "
    // (1080, 0)".
    const std::string size = " (" + std::to_string(rows) + ", " + std::to_string(columns) + ")";
    if (rows < 1 || columns < 1)
        throw std::runtime_error("Number of Texture2D rows/cols must be greater than zero" + size);
    // OpenGL takes sizes as GLsizei.
    constexpr auto largest = static_cast<std::uint32_t>(std::numeric_limits<int>::max());
    // Counts above the largest int would not fit the GLsizei casts in createTexture, so they are
    // refused here.
    if (rows > largest || columns > largest)
        throw std::runtime_error("Number of Texture2D rows/cols must be at most " + std::to_string(largest) + size);
    const auto internalFormat = type.internalFormat().first;
    // Only these three internal formats pass, and the check runs before any texture name is
    // generated.
    if (internalFormat != gl::GL_RGB && internalFormat != gl::GL_RGBA && internalFormat != gl::GL_RGBA32F)
        throw std::runtime_error("Failed to wrap OpenGL texture, invalid internal format: " +
                                 std::to_string(static_cast<std::int32_t>(internalFormat)));
}

Texture2D createTexture(const OpenGlType& type, std::uint32_t rows, std::uint32_t columns) {
    checkTextureRequest(type, rows, columns);
    const auto internalFormat = type.internalFormat().first;
    const auto height = static_cast<gl::GLsizei>(rows);
    const auto width = static_cast<gl::GLsizei>(columns);

    // Clearing errors left by earlier calls means checkGlError reports only what this sequence
    // raised.
    Framlith::clearGlErrors();
    // The GlName holds the new name until the Texture2D is built, and release then hands ownership
    // over.
    Framlith::GlName name(Framlith::deleteTexture);
    gl::glGenTextures(1, name.out());
    gl::glBindTexture(gl::GL_TEXTURE_2D, name.get());
    // With an alignment of 1, OpenGL assumes no row padding on later uploads and reads, whatever a
    // row's byte width.
    gl::glPixelStorei(gl::GL_PACK_ALIGNMENT, 1);
    gl::glPixelStorei(gl::GL_UNPACK_ALIGNMENT, 1);
    // Level 0 only: width is the texel column count and height the texture row count.
    gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, static_cast<gl::GLint>(internalFormat), width, height, 0,
                     type.pixelFormat(), type.dataType().first, nullptr);
    // Nearest filtering keeps samples at exact texel values. It also replaces the mipmapped
    // default minifying filter, which would leave a texture with only level 0 incomplete.
    gl::glTexParameteri(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_MAG_FILTER, static_cast<gl::GLint>(gl::GL_NEAREST));
    gl::glTexParameteri(gl::GL_TEXTURE_2D, gl::GL_TEXTURE_MIN_FILTER, static_cast<gl::GLint>(gl::GL_NEAREST));
    Framlith::checkGlError("Failed to create OpenGL texture");

    // GL_RGBA32F storage is recorded as GL_RGBA, so a Texture2D only ever records GL_RGB or
    // GL_RGBA.
    Texture2D texture(height, width, internalFormat == gl::GL_RGB ? gl::GL_RGB : gl::GL_RGBA, name.get());
    name.release();
    // Unbinding means later texture calls cannot change this texture by accident.
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace

// Fields initialise in declaration order, so openGlType_ is set before createTexture reads it.
// Moving texture_ above it would pass createTexture an unset type.
TextureFrame::TextureFrame(const OpenGlTypeTable& table, const FrameFormat& format, std::uint32_t rows,
                           std::uint32_t textureColumns)
    : openGlType_(openGlTypeFor(format, table)), format_(format),
      texture_(createTexture(openGlType_, rows, textureColumns)) {}

TextureFrame::TextureFrame(TextureFrame&& other) noexcept
    : openGlType_(other.openGlType_), format_(other.format_), texture_(std::move(other.texture_)) {}

TextureFrame::~TextureFrame() {
    // A moved-from frame holds name 0, which the owner skips.
    Framlith::GlName owner(Framlith::deleteTexture);
    *owner.out() = texture_.id();
}

// The texture gets fullTextureColumns texels while cols keeps the pixel width. For example, 5
// pixels at 3 values each with 4 channels gives 15 values, rounded up to 16, which is 4 texels.
FullTexture::FullTexture(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols)
    : TextureFrame(fullTextureOpenGlTypes(), format, rows, fullTextureColumns(format, cols)), imageColumns_(cols) {}

int FullTexture::rows() const {
    return texture().rows();
}

// Delegating lets textureSizeOf compute both texture dimensions before the base constructor runs.
PackedTexture::PackedTexture(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols)
    : PackedTexture(format, textureSizeOf(format, rows, cols), cols) {}

PackedTexture::PackedTexture(const FrameFormat& format, TextureSize size, std::uint32_t cols)
    : TextureFrame(packedTextureOpenGlTypes(), format, size.rows, size.columns), imageColumns_(cols) {}

PackedTexture::TextureSize PackedTexture::textureSizeOf(const FrameFormat& format, std::uint32_t rows,
                                                        std::uint32_t cols) {
    const auto columns = packedTextureColumns(format, cols);
    return {textureRowsFor(format, rows), columns};
}

// Turns block rows back into pixel rows: 3 texture rows with 2-row blocks report 6.
int PackedTexture::rows() const {
    return texture().rows() * static_cast<int>(format().packing.blockRows());
}

std::unique_ptr<TextureFrame> makeTextureFrame(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols) {
    if (isFullTextureFormat(format))
        return std::make_unique<FullTexture>(format, rows, cols);
    return std::make_unique<PackedTexture>(format, rows, cols);
}

}  // namespace Tolvane
