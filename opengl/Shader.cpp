/*
 * Builds OpenGL programs from quadVertexShader plus a caller's fragment shader, and sets float
 * uniforms on them. compile and link keep each new object in a GlName, so a thrown failure deletes
 * it, and link gives up the program only once linking has succeeded. Shader holds that raw id and
 * hands it back to a GlName in its destructor. Compile and link failures throw with OpenGL's info
 * log appended. The range helpers make the program current first because glUniform1f acts on the
 * program in use.
 */
#include "framlith/opengl/Shader.h"

#include <stdexcept>
#include <vector>

#include "framlith/opengl/GlName.h"
#include "framlith/opengl/OpenGlEntryPoints.h"

namespace Framlith {

const std::string quadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 positionCoord;
layout(location = 1) in vec2 texCoord;
out vec2 textureCoord;
void main() {
    gl_Position = vec4(positionCoord, 1.0);
    textureCoord = texCoord;
}
)";

namespace {

// The info log of a shader or a program, read with that kind's two entry points.
std::string infoLog(gl::GLuint object, decltype(gl::glGetShaderiv) getParameter,
                    decltype(gl::glGetShaderInfoLog) getLog) {
    // The reported length counts the terminating NUL; the buffer has at least one byte, so an
    // empty log yields "".
    gl::GLint length = 0;
    getParameter(object, gl::GL_INFO_LOG_LENGTH, &length);
    std::vector<gl::GLchar> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    getLog(object, static_cast<gl::GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

// The returned GlName passes ownership of the shader to the caller.
GlName compile(gl::GLenum type, const std::string& source, const char* kind) {
    GlName shader(deleteShader);
    *shader.out() = gl::glCreateShader(type);
    if (shader.get() == 0)
        throw std::runtime_error(std::string("OpenGL could not create ") + kind + " shader");
    const gl::GLchar* text = source.c_str();
    gl::glShaderSource(shader.get(), 1, &text, nullptr);
    gl::glCompileShader(shader.get());
    gl::GLint compiled = 0;
    gl::glGetShaderiv(shader.get(), gl::GL_COMPILE_STATUS, &compiled);
    if (compiled != gl::GL_TRUE)
        throw std::runtime_error(std::string("Failed to compile ") + kind + " shader: " +
                                 infoLog(shader.get(), gl::glGetShaderiv, gl::glGetShaderInfoLog));
    return shader;
}

gl::GLuint link(const std::string& fragmentSource) {
    // If the fragment compile throws, the vertex shader's GlName deletes it.
    const auto vertex = compile(gl::GL_VERTEX_SHADER, quadVertexShader, "vertex");
    const auto fragment = compile(gl::GL_FRAGMENT_SHADER, fragmentSource, "fragment");
    GlName program(deleteProgram);
    *program.out() = gl::glCreateProgram();
    if (program.get() == 0)
        throw std::runtime_error("OpenGL could not create shader program");
    gl::glAttachShader(program.get(), vertex.get());
    gl::glAttachShader(program.get(), fragment.get());
    gl::glLinkProgram(program.get());
    // The program keeps what it linked; the shader objects go with their owners.
    gl::glDetachShader(program.get(), vertex.get());
    gl::glDetachShader(program.get(), fragment.get());
    gl::GLint linked = 0;
    gl::glGetProgramiv(program.get(), gl::GL_LINK_STATUS, &linked);
    if (linked != gl::GL_TRUE)
        throw std::runtime_error("Failed to link shader program: " +
                                 infoLog(program.get(), gl::glGetProgramiv, gl::glGetProgramInfoLog));
    // The caller gets the raw id; the two shader objects are deleted when this function returns.
    return program.release();
}

}  // namespace

Shader::Shader(const std::string& fragmentSource) {
    if (!builtWithOpenGl())
        throwNoOpenGl();
    // If link throws, the constructor fails and the destructor never runs, so nothing is left to
    // delete.
    program_ = link(fragmentSource);
    source_ = fragmentSource;
}

// Handing the id to a temporary GlName lets that GlName's deleter free the program at the end of
// this body.
Shader::~Shader() {
    GlName owner(deleteProgram);
    *owner.out() = program_;
}

// Always returns true.
bool Shader::use() {
    gl::glUseProgram(program_);
    return true;
}

bool Shader::setFloat(std::uint32_t program, const std::string& name, float value) {
    // -1 means the program has no active uniform of that name, which includes one that the GLSL
    // compiler removed as unused.
    const auto location = gl::glGetUniformLocation(program, name.c_str());
    if (location == -1)
        return false;
    gl::glUniform1f(location, value);
    return true;
}

// setFloat's result is ignored, so a shader without inputRange is left unchanged without any
// error.
Shader& setInputRange(Shader& shader, float value) {
    shader.use();
    Shader::setFloat(shader.program(), "inputRange", value);
    return shader;
}

Shader& setOutputRange(Shader& shader, float value) {
    shader.use();
    Shader::setFloat(shader.program(), "outputRange", value);
    return shader;
}

}  // namespace Framlith
