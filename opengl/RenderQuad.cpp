/*
 * Sets up the state needed to draw one full-viewport quad into a texture: a vertex buffer of four
 * vertices, with position in attribute 0 and texture coordinate in attribute 1 to match
 * quadVertexShader's locations, a vertex array that records this layout, and a framebuffer.
 * renderToTexture attaches the output texture, sizes the viewport to it, binds the input on unit 0
 * and draws with whatever program is current, so the caller must make a Shader current first.
 */
#include "framlith/opengl/RenderQuad.h"

#include <stdexcept>

#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/Texture2D.h"

namespace Framlith {

namespace {

// x, y, z, u, v per vertex, drawn as a triangle strip.
constexpr float quadVertices[] = {
    -1.0f, -1.0f, 0.0f, 0.0f, 0.0f,  //
    -1.0f, 1.0f,  0.0f, 0.0f, 1.0f,  //
    1.0f,  -1.0f, 0.0f, 1.0f, 0.0f,  //
    1.0f,  1.0f,  0.0f, 1.0f, 1.0f,  //
};
// 20 bytes per vertex; the texture coordinate starts 12 bytes in.
constexpr gl::GLsizei vertexStride = 5 * sizeof(float);
const void* const texCoordOffset = reinterpret_cast<const void*>(3 * sizeof(float));

}  // namespace

RenderQuad::RenderQuad() {
    // The vertex array is bound before the buffer and attribute calls so that it records them.
    gl::glGenVertexArrays(1, vertexArray_.out());
    gl::glBindVertexArray(vertexArray_.get());
    gl::glGenFramebuffers(1, framebuffer_.out());
    gl::glBindFramebuffer(gl::GL_FRAMEBUFFER, framebuffer_.get());
    gl::glGenBuffers(1, vertexBuffer_.out());
    gl::glBindBuffer(gl::GL_ARRAY_BUFFER, vertexBuffer_.get());
    gl::glBufferData(gl::GL_ARRAY_BUFFER, sizeof(quadVertices), quadVertices, gl::GL_STATIC_DRAW);
    gl::glEnableVertexAttribArray(0);
    gl::glEnableVertexAttribArray(1);
    // A null pointer is byte offset 0 into the bound GL_ARRAY_BUFFER.
    gl::glVertexAttribPointer(0, 3, gl::GL_FLOAT, gl::GL_FALSE, vertexStride, nullptr);
    gl::glVertexAttribPointer(1, 2, gl::GL_FLOAT, gl::GL_FALSE, vertexStride, texCoordOffset);
}

// Unbinds here; the members' deleters run after this body.
RenderQuad::~RenderQuad() {
    try {
        gl::glBindFramebuffer(gl::GL_FRAMEBUFFER, 0);
        gl::glBindVertexArray(0);
    } catch (...) {
        // Only a build without OpenGL throws, and it never makes a quad.
    }
}

void RenderQuad::renderToTexture(Tolvane::ITextureFrame& input, Tolvane::ITextureFrame& output) {
    const auto& target = output.texture();
    gl::glBindFramebuffer(gl::GL_FRAMEBUFFER, framebuffer_.get());
    gl::glFramebufferTexture2D(gl::GL_FRAMEBUFFER, gl::GL_COLOR_ATTACHMENT0, gl::GL_TEXTURE_2D, target.id(), 0);
    const auto status = gl::glCheckFramebufferStatus(gl::GL_FRAMEBUFFER);
    // Unbinding first means a caller that catches the error does not draw into the incomplete
    // framebuffer.
    if (status != gl::GL_FRAMEBUFFER_COMPLETE) {
        gl::glBindFramebuffer(gl::GL_FRAMEBUFFER, 0);
        throw std::runtime_error("glCheckFramebufferStatus returned: " + framebufferStatusName(status));
    }
    // The viewport matches the texture size, which gives one fragment per texel.
    gl::glViewport(0, 0, target.cols(), target.rows());
    // The shaders read unit 0; another unit left active by the caller must not take the input.
    gl::glActiveTexture(gl::GL_TEXTURE0);
    gl::glBindTexture(gl::GL_TEXTURE_2D, input.texture().id());
    // Four strip vertices make two triangles that cover clip space from -1 to 1.
    gl::glDrawArrays(gl::GL_TRIANGLE_STRIP, 0, 4);
    // Program, viewport and active unit are left as they are; only these bindings are reset.
    gl::glBindFramebuffer(gl::GL_FRAMEBUFFER, 0);
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
}

}  // namespace Framlith
