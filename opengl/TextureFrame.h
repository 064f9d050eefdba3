#pragma once

#include <cstdint>
#include <memory>

#include "framlith/frame/ITextureFrame.h"
#include "framlith/opengl/OpenGlType.h"
#include "framlith/opengl/Texture2D.h"

namespace Tolvane {

// A frame whose pixel data lives in one RGBA texture: a texture row holds one row of pixels (full
// formats) or of packing blocks (packed formats), their values four to a texel. The frame owns the
// texture and deletes it when destroyed.
class TextureFrame : public ITextureFrame {
public:
    TextureFrame(TextureFrame&& other) noexcept;
    TextureFrame& operator=(TextureFrame&&) = delete;
    TextureFrame(const TextureFrame&) = delete;
    TextureFrame& operator=(const TextureFrame&) = delete;
    ~TextureFrame() override;

    FrameFormat format() const override { return format_; }
    Texture2D& texture() override { return texture_; }
    OpenGlType& openGlType() override { return openGlType_; }
    const Texture2D& texture() const { return texture_; }
    const OpenGlType& openGlType() const { return openGlType_; }

protected:
    // Creates the texture's storage (contents undefined) of rows x textureColumns texels.
    TextureFrame(const OpenGlTypeTable& table, const FrameFormat& format, std::uint32_t rows,
                 std::uint32_t textureColumns);

private:
    OpenGlType openGlType_;
    FrameFormat format_;
    Texture2D texture_;
};

// A texture frame of a full format: one texture row per pixel row.
class FullTexture : public TextureFrame {
public:
    FullTexture(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols);
    FullTexture(FullTexture&&) noexcept = default;

    int rows() const override;
    int cols() const override { return static_cast<int>(imageColumns_); }

private:
    std::uint32_t imageColumns_;
};

// A texture frame of a packed format: one texture row per row of blocks. It keeps the pixel width it
// was made with; the texels of a row can hold more pixels than that when the last one is part used.
class PackedTexture : public TextureFrame {
public:
    PackedTexture(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols);
    PackedTexture(PackedTexture&&) noexcept = default;

    int rows() const override;
    int cols() const override { return static_cast<int>(imageColumns_); }

private:
    struct TextureSize {
        std::uint32_t rows;
        std::uint32_t columns;
    };
    PackedTexture(const FrameFormat& format, TextureSize size, std::uint32_t cols);
    static TextureSize textureSizeOf(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols);

    std::uint32_t imageColumns_;
};

// A FullTexture for a format with a full texture type, else a PackedTexture; a format of neither
// kind is refused with "OpenGL type not defined for frame format " + format.
std::unique_ptr<TextureFrame> makeTextureFrame(const FrameFormat& format, std::uint32_t rows, std::uint32_t cols);

}  // namespace Tolvane
