/*
 * Checks and moves the handle of one 2D texture. The constructor rejects sizes below 1 and ids
 * that OpenGL does not report as textures; moves set the source's fields to zero, so a moved-from
 * handle reads as an empty, default-constructed one.
 */
#include "framlith/opengl/Texture2D.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framlith/opengl/OpenGlEntryPoints.h"

namespace Tolvane {

namespace gl = Framlith::openGlEntryPoints;

Texture2D::Texture2D(int rows, int cols, std::uint32_t format, std::uint32_t id)
    : rows_(rows), cols_(cols), format_(format), id_(id) {
    if (rows < 1 || cols < 1)
        throw std::runtime_error("Number of Texture2D rows/cols must be greater than zero (" + std::to_string(rows) +
                                 ", " + std::to_string(cols) + ")");
    // glIsTexture returns false for 0, so an id of 0 is rejected as well.
    if (gl::glIsTexture(id) != gl::GL_TRUE)
        throw std::runtime_error("Supplied ID " + std::to_string(id) + " is not a valid texture ID");
}

Texture2D::Texture2D(Texture2D&& other) noexcept
    : rows_(std::exchange(other.rows_, 0)), cols_(std::exchange(other.cols_, 0)),
      format_(std::exchange(other.format_, 0)), id_(std::exchange(other.id_, 0)) {}

Texture2D& Texture2D::operator=(Texture2D&& other) noexcept {
    if (this != &other) {
        rows_ = std::exchange(other.rows_, 0);
        cols_ = std::exchange(other.cols_, 0);
        format_ = std::exchange(other.format_, 0);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

}  // namespace Tolvane
