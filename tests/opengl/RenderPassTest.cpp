/*
 * Drives the shader and full-screen quad classes through real GL calls: uniform setting and
 * compile errors, a draw into a texture and the GL state it leaves behind, an incomplete
 * framebuffer, and a conversion filter carrying a texture frame to its sink. The draw tests paint
 * one uniform value everywhere, so reading back all 255 shows that every output texel was drawn.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/encoder/Filters.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "framlith/opengl/OpenGlEntryPoints.h"
#include "framlith/opengl/RenderQuad.h"
#include "framlith/opengl/Shader.h"
#include "framlith/opengl/TextureColourspace.h"
#include "framlith/opengl/TextureFrame.h"
#include "tests/opengl/support/TextureImages.h"
#include "tests/support/ErrorOf.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using F = Tolvane::FrameFormat;
using Framlith::Shader;
using testsupport::errorOf;
using Bytes = std::vector<std::uint8_t>;

class RenderPass : public testsupport::GlImageTest {};

// level is written to every channel, so level 1.0 stores 255 in each byte of an 8-bit output.
const std::string fillShader = R"(#version 330 core
in vec2 textureCoord;
out vec4 fragColor;
uniform float level;
void main() { fragColor = vec4(level); }
)";

// Some state names return several values, so a four-element buffer is passed and only the first
// value is returned.
gl::GLint integerState(gl::GLenum name) {
    gl::GLint value[4] = {};
    gl::glGetIntegerv(name, value);
    return value[0];
}

TEST_F(RenderPass, SetFloatReportsAnUndeclaredUniform) {
    Shader shader(fillShader);
    ASSERT_NE(shader.program(), 0u);
    EXPECT_EQ(shader.source(), fillShader);
    shader.use();
    EXPECT_TRUE(Shader::setFloat(shader.program(), "level", 0.5f));
    // A name the program does not declare gives false rather than a GL error, as the following
    // glGetError confirms.
    EXPECT_FALSE(Shader::setFloat(shader.program(), "inputRange", 2.0f));
    EXPECT_EQ(gl::glGetError(), gl::GL_NO_ERROR);
}

TEST_F(RenderPass, ACompileFailureIsReportedWithTheLog) {
    const auto message = errorOf([] { Shader("#version 330 core\nvoid main() { undeclared = 1.0; }\n"); });
    // rfind at position 0 can only match at the start, so the message must begin with the prefix;
    // the compiler log must follow, naming the offending variable.
    EXPECT_EQ(message.rfind("Failed to compile fragment shader: ", 0), 0u) << message;
    EXPECT_NE(message.find("undeclared"), std::string::npos) << message;
}

TEST_F(RenderPass, DrawsOncePerOutputTexelAndLeavesBindingsClear) {
    Shader shader(fillShader);
    Tolvane::FullTexture input(F::RGBA_U8(), 1, 1);
    // YUYV_422 holds two pixels per texel, so 1920 columns give a 960 by 1080 texture, the
    // viewport expected below.
    Tolvane::PackedTexture output(F::YUYV_422(), 1080, 1920);
    {
        Framlith::RenderQuad quad;
        shader.use();
        Shader::setFloat(shader.program(), "level", 1.0f);
        // Another unit left active by a caller must not take the input.
        gl::glActiveTexture(gl::GL_TEXTURE0 + 3);
        quad.renderToTexture(input, output);
        gl::GLint viewport[4] = {};
        gl::glGetIntegerv(0x0BA2 /* GL_VIEWPORT */, viewport);
        EXPECT_EQ(viewport[2], 960);
        EXPECT_EQ(viewport[3], 1080);
        // After the draw the framebuffer, active unit and texture binding are back to their
        // defaults, while the caller's program stays current.
        EXPECT_EQ(integerState(0x8CA6 /* GL_FRAMEBUFFER_BINDING */), 0);
        EXPECT_EQ(integerState(0x84E0 /* GL_ACTIVE_TEXTURE */), static_cast<gl::GLint>(gl::GL_TEXTURE0));
        EXPECT_EQ(integerState(0x8069 /* GL_TEXTURE_BINDING_2D */), 0);
        EXPECT_EQ(integerState(0x8B8D /* GL_CURRENT_PROGRAM */), static_cast<gl::GLint>(shader.program()));
    }
    // Checked once the quad is destroyed: it leaves no vertex array bound.
    EXPECT_EQ(integerState(0x85B5 /* GL_VERTEX_ARRAY_BINDING */), 0);
    const auto bytes = testsupport::bytesOf(testsupport::readBack(output));
    EXPECT_EQ(bytes, std::vector<std::uint8_t>(bytes.size(), 255));
}

TEST_F(RenderPass, AnIncompleteFramebufferIsReportedByName) {
    Shader shader(fillShader);
    Tolvane::FullTexture input(F::RGBA_U8(), 1, 1);
    Tolvane::FullTexture output(F::RGBA_U8(), 1, 1);
    // The texture disappears behind the frame's back, so nothing can be attached.
    const auto name = output.texture().id();
    gl::glDeleteTextures(1, &name);
    Framlith::RenderQuad quad;
    shader.use();
    EXPECT_EQ(errorOf([&] { quad.renderToTexture(input, output); }),
              "glCheckFramebufferStatus returned: GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT");
    // The framebuffer binding is back to zero even though the draw threw.
    EXPECT_EQ(integerState(0x8CA6 /* GL_FRAMEBUFFER_BINDING */), 0);
}

// A texture frame travels through a conversion filter to its GPU processor.
TEST_F(RenderPass, AFilterRoutesTextureFramesToTheGpu) {
    auto filter = Framlith::ConvertColourspace::create(F::RGBA_U8());
    FrameSinkDestination sink;
    filter->connect(&sink);
    filter->start();
    const Bytes bytes{1, 2, 3, 4, 5, 6};
    // BGR bytes 1 to 6 as two pixels become RGBA (3, 2, 1, 255) and (6, 5, 4, 255): each pixel
    // reversed and given full alpha.
    filter->onNewFrame(testsupport::uploadCopy(*testsupport::imageOfBytes(F::BGR_U8(), 1, 2, bytes)));
    auto frame = sink.takeFrame();
    auto* texture = dynamic_cast<Tolvane::FullTexture*>(frame.get());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format(), F::RGBA_U8());
    EXPECT_EQ(testsupport::bytesOf(testsupport::readBack(*texture)), (Bytes{3, 2, 1, 255, 6, 5, 4, 255}));
}

}  // namespace
