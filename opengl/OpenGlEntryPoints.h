/*
 * Declares each OpenGL function the library calls as a global function pointer in
 * openGlEntryPoints. The declarations come from the X-macro FRAMLITH_OPENGL_ENTRY_POINTS, whose
 * rows OpenGlEntryPoints.cpp expands again to define and fill the pointers, so both come from one
 * list. Callers write gl::glName(...) just as with the C API, with gl as a short alias for the
 * namespace. To add an entry point, add one row. Its signature must match the platform's, because
 * the address from eglGetProcAddress is cast to that pointer type, and a call through a mismatched
 * type is undefined.
 */
#pragma once

#include "framlith/opengl/OpenGlApi.h"

// Every OpenGL call of the library goes through this table of pointers. A build without OpenGL
// support fills it with stubs that throw; a build with it asks the platform (EGL) at load. The
// table is written only during static initialisation and read afterwards.
//
// One row per entry point, in alphabetical order (the order in which the pointers are set):
// return type, name, parameter list.
#define FRAMLITH_OPENGL_ENTRY_POINTS(ENTRY)                                                                        \
    ENTRY(void, glActiveTexture, (GLenum texture))                                                                 \
    ENTRY(void, glAttachShader, (GLuint program, GLuint shader))                                                   \
    ENTRY(void, glBindBuffer, (GLenum target, GLuint buffer))                                                      \
    ENTRY(void, glBindFramebuffer, (GLenum target, GLuint framebuffer))                                            \
    ENTRY(void, glBindTexture, (GLenum target, GLuint texture))                                                    \
    ENTRY(void, glBindVertexArray, (GLuint array))                                                                 \
    ENTRY(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage))                    \
    ENTRY(GLenum, glCheckFramebufferStatus, (GLenum target))                                                       \
    ENTRY(void, glCompileShader, (GLuint shader))                                                                  \
    ENTRY(GLuint, glCreateProgram, ())                                                                             \
    ENTRY(GLuint, glCreateShader, (GLenum type))                                                                   \
    ENTRY(void, glDeleteBuffers, (GLsizei n, const GLuint* buffers))                                               \
    ENTRY(void, glDeleteFramebuffers, (GLsizei n, const GLuint* framebuffers))                                     \
    ENTRY(void, glDeleteProgram, (GLuint program))                                                                 \
    ENTRY(void, glDeleteShader, (GLuint shader))                                                                   \
    ENTRY(void, glDeleteTextures, (GLsizei n, const GLuint* textures))                                             \
    ENTRY(void, glDeleteVertexArrays, (GLsizei n, const GLuint* arrays))                                           \
    ENTRY(void, glDetachShader, (GLuint program, GLuint shader))                                                   \
    ENTRY(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count))                                           \
    ENTRY(void, glEnableVertexAttribArray, (GLuint index))                                                         \
    ENTRY(void, glFramebufferTexture2D,                                                                            \
          (GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level))                       \
    ENTRY(void, glGenBuffers, (GLsizei n, GLuint * buffers))                                                       \
    ENTRY(void, glGenFramebuffers, (GLsizei n, GLuint * framebuffers))                                             \
    ENTRY(void, glGenTextures, (GLsizei n, GLuint * textures))                                                     \
    ENTRY(void, glGenVertexArrays, (GLsizei n, GLuint * arrays))                                                   \
    ENTRY(GLenum, glGetError, ())                                                                                  \
    ENTRY(void, glGetIntegerv, (GLenum pname, GLint * data))                                                       \
    ENTRY(void, glGetProgramInfoLog, (GLuint program, GLsizei bufSize, GLsizei * length, GLchar * infoLog))       \
    ENTRY(void, glGetProgramiv, (GLuint program, GLenum pname, GLint * params))                                    \
    ENTRY(void, glGetShaderInfoLog, (GLuint shader, GLsizei bufSize, GLsizei * length, GLchar * infoLog))         \
    ENTRY(void, glGetShaderiv, (GLuint shader, GLenum pname, GLint * params))                                      \
    ENTRY(void, glGetTexImage, (GLenum target, GLint level, GLenum format, GLenum type, void* pixels))             \
    ENTRY(GLint, glGetUniformLocation, (GLuint program, const GLchar* name))                                       \
    ENTRY(GLboolean, glIsTexture, (GLuint texture))                                                                \
    ENTRY(void, glLinkProgram, (GLuint program))                                                                   \
    ENTRY(void*, glMapBuffer, (GLenum target, GLenum access))                                                      \
    ENTRY(void, glPixelStorei, (GLenum pname, GLint param))                                                        \
    ENTRY(void, glShaderSource, (GLuint shader, GLsizei count, const GLchar* const* string, const GLint* length))  \
    ENTRY(void, glTexImage2D,                                                                                      \
          (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,          \
           GLenum format, GLenum type, const void* pixels))                                                        \
    ENTRY(void, glTexParameteri, (GLenum target, GLenum pname, GLint param))                                       \
    ENTRY(void, glTexSubImage2D,                                                                                   \
          (GLenum target, GLint level, GLint xoffset, GLint yoffset, GLsizei width, GLsizei height, GLenum format, \
           GLenum type, const void* pixels))                                                                       \
    ENTRY(void, glUniform1f, (GLint location, GLfloat v0))                                                         \
    ENTRY(GLboolean, glUnmapBuffer, (GLenum target))                                                               \
    ENTRY(void, glUseProgram, (GLuint program))                                                                    \
    ENTRY(void, glVertexAttribPointer,                                                                             \
          (GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride, const void* pointer))      \
    ENTRY(void, glViewport, (GLint x, GLint y, GLsizei width, GLsizei height))

namespace Framlith {

// Raised by every entry point of a build without OpenGL support.
[[noreturn]] void throwNoOpenGl();

// Whether the table was filled from the platform.
bool builtWithOpenGl();

namespace openGlEntryPoints {

// Expands one row to a declaration such as extern void (*glActiveTexture)(GLenum texture);. The
// parameter list arrives with its own parentheses. GLenum and the other types resolve because the
// expansion sits inside openGlEntryPoints, where OpenGlApi.h puts them.
#define FRAMLITH_DECLARE_ENTRY_POINT(result, name, parameters) extern result(*name) parameters;
// Each row becomes one extern pointer declaration, matched by exactly one definition built from
// the same row. The pointers are set by dynamic initialisation, so a static initialiser in another
// file may run before them and find them still null. Once set, a pointer is never null: without
// OpenGL, or when the platform lacks that function, it points at a stub of the same signature that
// throws through throwNoOpenGl. A throw therefore does not by itself mean the build lacks OpenGL;
// builtWithOpenGl tells the two cases apart.
FRAMLITH_OPENGL_ENTRY_POINTS(FRAMLITH_DECLARE_ENTRY_POINT)
#undef FRAMLITH_DECLARE_ENTRY_POINT

}  // namespace openGlEntryPoints

namespace gl = openGlEntryPoints;

}  // namespace Framlith
