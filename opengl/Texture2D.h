#pragma once

#include <cstdint>

namespace Tolvane {

// Handle of one OpenGL 2D texture. Move-only; deleting the texture is its owner's task.
class Texture2D {
public:
    Texture2D() = default;
    // Throws unless rows and cols are at least 1 and id names a texture.
    Texture2D(int rows, int cols, std::uint32_t format, std::uint32_t id);
    Texture2D(Texture2D&& other) noexcept;
    Texture2D& operator=(Texture2D&& other) noexcept;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // GL_RGB or GL_RGBA: the channel layout of the internal format.
    std::uint32_t format() const { return format_; }
    std::uint32_t id() const { return id_; }

private:
    int rows_ = 0;
    int cols_ = 0;
    std::uint32_t format_ = 0;
    std::uint32_t id_ = 0;
};

}  // namespace Tolvane
