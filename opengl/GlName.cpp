#include "framlith/opengl/GlName.h"

namespace Framlith {

void GlName::reset() noexcept {
    const auto name = release();
    if (name == 0)
        return;
    try {
        deleter_(name);
    } catch (...) {
        // Only a build without OpenGL throws here, and it never holds a name.
    }
}

void deleteTexture(gl::GLuint name) { gl::glDeleteTextures(1, &name); }
void deleteBuffer(gl::GLuint name) { gl::glDeleteBuffers(1, &name); }
void deleteFramebuffer(gl::GLuint name) { gl::glDeleteFramebuffers(1, &name); }
void deleteVertexArray(gl::GLuint name) { gl::glDeleteVertexArrays(1, &name); }
void deleteProgram(gl::GLuint name) { gl::glDeleteProgram(name); }
void deleteShader(gl::GLuint name) { gl::glDeleteShader(name); }

}  // namespace Framlith
