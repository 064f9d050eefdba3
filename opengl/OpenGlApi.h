/*
 * Declares the OpenGL 3.3 scalar types and the enum values that the library hands to the driver,
 * as plain integer aliases and constexpr constants. The entry-point table builds its
 * function-pointer types from these aliases. Each alias must therefore have the width the
 * platform's OpenGL interface uses: GLenum and GLuint are 32-bit unsigned, GLint and GLsizei are
 * 32-bit signed, and GLsizeiptr is pointer-sized.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The OpenGL 3.3 scalar types and the constants the library passes. They live in the library's own
// namespace so that no platform OpenGL header is needed to build it and none can clash with it.
namespace Framlith::openGlEntryPoints {

using GLenum = std::uint32_t;
using GLuint = std::uint32_t;
using GLint = std::int32_t;
using GLsizei = std::int32_t;
using GLboolean = std::uint8_t;
using GLfloat = float;
using GLchar = char;
using GLsizeiptr = std::ptrdiff_t;

// These are typed as GLboolean rather than GLenum, so they compare directly with the GLboolean
// results of glIsTexture and glUnmapBuffer and pass as glVertexAttribPointer's normalized flag.
inline constexpr GLboolean GL_FALSE = 0;
inline constexpr GLboolean GL_TRUE = 1;

// clang-format off
inline constexpr GLenum GL_NO_ERROR                                  = 0;
// Each value is the one the OpenGL specification gives that name, and it is passed to the driver
// unchanged. A wrong value would be read as a different enum or rejected with GL_INVALID_ENUM.
inline constexpr GLenum GL_TRIANGLE_STRIP                            = 0x0005;
// These are the error codes that GlErrors names. glGetError returns GL_NO_ERROR, which is 0, when
// no error is pending.
inline constexpr GLenum GL_INVALID_ENUM                              = 0x0500;
inline constexpr GLenum GL_INVALID_VALUE                             = 0x0501;
inline constexpr GLenum GL_INVALID_OPERATION                         = 0x0502;
inline constexpr GLenum GL_OUT_OF_MEMORY                             = 0x0505;
inline constexpr GLenum GL_INVALID_FRAMEBUFFER_OPERATION             = 0x0506;
// These are glPixelStorei parameters, which set the row alignment of client memory for uploads and
// for reads back.
inline constexpr GLenum GL_UNPACK_ALIGNMENT                          = 0x0CF5;
inline constexpr GLenum GL_PACK_ALIGNMENT                            = 0x0D05;
inline constexpr GLenum GL_TEXTURE_2D                                = 0x0DE1;
// Component types of pixel transfers and vertex attributes. GL_UNSIGNED_BYTE paired with GL_BGRA
// or GL_RGBA is how packed 8-bit rows move.
inline constexpr GLenum GL_BYTE                                      = 0x1400;
inline constexpr GLenum GL_UNSIGNED_BYTE                             = 0x1401;
inline constexpr GLenum GL_SHORT                                     = 0x1402;
inline constexpr GLenum GL_UNSIGNED_SHORT                            = 0x1403;
inline constexpr GLenum GL_INT                                       = 0x1404;
inline constexpr GLenum GL_UNSIGNED_INT                              = 0x1405;
inline constexpr GLenum GL_FLOAT                                     = 0x1406;
inline constexpr GLenum GL_DOUBLE                                    = 0x140A;
inline constexpr GLenum GL_HALF_FLOAT                                = 0x140B;
inline constexpr GLenum GL_FIXED                                     = 0x140C;
inline constexpr GLenum GL_RED                                       = 0x1903;
inline constexpr GLenum GL_GREEN                                     = 0x1904;
inline constexpr GLenum GL_BLUE                                      = 0x1905;
inline constexpr GLenum GL_ALPHA                                     = 0x1906;
inline constexpr GLenum GL_RGB                                       = 0x1907;
inline constexpr GLenum GL_RGBA                                      = 0x1908;
inline constexpr GLenum GL_NEAREST                                   = 0x2600;
inline constexpr GLenum GL_TEXTURE_MAG_FILTER                        = 0x2800;
inline constexpr GLenum GL_TEXTURE_MIN_FILTER                        = 0x2801;
// Texture unit 0, the unit from which the shaders' `tex` sampler reads.
inline constexpr GLenum GL_TEXTURE0                                  = 0x84C0;
// This transfer order puts blue first, which gives the packed layout where byte 4t lands in b of
// texel t.
inline constexpr GLenum GL_BGRA                                      = 0x80E1;
inline constexpr GLenum GL_RGBA32F                                   = 0x8814;
inline constexpr GLenum GL_ARRAY_BUFFER                              = 0x8892;
inline constexpr GLenum GL_READ_ONLY                                 = 0x88B8;
inline constexpr GLenum GL_STREAM_DRAW                               = 0x88E0;
inline constexpr GLenum GL_STATIC_DRAW                               = 0x88E4;
// Pixel buffer binding points. While one of them is bound, the pixels pointer of glGetTexImage,
// glTexImage2D or glTexSubImage2D is taken as an offset into that buffer instead of a client
// address.
inline constexpr GLenum GL_PIXEL_PACK_BUFFER                         = 0x88EB;
inline constexpr GLenum GL_PIXEL_UNPACK_BUFFER                       = 0x88EC;
inline constexpr GLenum GL_FRAGMENT_SHADER                           = 0x8B30;
inline constexpr GLenum GL_VERTEX_SHADER                             = 0x8B31;
inline constexpr GLenum GL_COMPILE_STATUS                            = 0x8B81;
inline constexpr GLenum GL_LINK_STATUS                               = 0x8B82;
inline constexpr GLenum GL_INFO_LOG_LENGTH                           = 0x8B84;
// These are the statuses that glCheckFramebufferStatus returns, and GlErrors maps each to its
// name. Only GL_FRAMEBUFFER_COMPLETE means the framebuffer can be drawn to.
inline constexpr GLenum GL_FRAMEBUFFER_UNDEFINED                     = 0x8219;
inline constexpr GLenum GL_FRAMEBUFFER_COMPLETE                      = 0x8CD5;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT         = 0x8CD6;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT = 0x8CD7;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER        = 0x8CDB;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER        = 0x8CDC;
inline constexpr GLenum GL_FRAMEBUFFER_UNSUPPORTED                   = 0x8CDD;
inline constexpr GLenum GL_COLOR_ATTACHMENT0                         = 0x8CE0;
inline constexpr GLenum GL_FRAMEBUFFER                               = 0x8D40;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE        = 0x8D56;
inline constexpr GLenum GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS      = 0x8DA8;
// clang-format on

}  // namespace Framlith::openGlEntryPoints
