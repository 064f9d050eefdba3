#pragma once

#include <utility>

#include "framlith/opengl/OpenGlEntryPoints.h"

namespace Framlith {

// Owns one OpenGL object name until it is released to its final owner, so that a check that fails
// after the name was generated does not leak the object. Name 0 is never deleted.
class GlName {
public:
    using Deleter = void (*)(gl::GLuint);

    explicit GlName(Deleter deleter) : deleter_(deleter) {}
    GlName(GlName&& other) noexcept : deleter_(other.deleter_), name_(other.release()) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            reset();
            deleter_ = other.deleter_;
            name_ = other.release();
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;
    ~GlName() { reset(); }

    gl::GLuint get() const { return name_; }
    // For glGen*: the name is written here.
    gl::GLuint* out() { return &name_; }
    gl::GLuint release() { return std::exchange(name_, 0); }
    void reset() noexcept;

private:
    Deleter deleter_;
    gl::GLuint name_ = 0;
};

// Deleters of the object kinds the library makes.
void deleteTexture(gl::GLuint name);
void deleteBuffer(gl::GLuint name);
void deleteFramebuffer(gl::GLuint name);
void deleteVertexArray(gl::GLuint name);
void deleteProgram(gl::GLuint name);
void deleteShader(gl::GLuint name);

}  // namespace Framlith
