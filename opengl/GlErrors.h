#pragma once

#include <cstdint>
#include <string>

namespace Framlith {

// "GL_INVALID_ENUM" and the like; any other code as "Unknown glError " + the code.
std::string glErrorName(std::uint32_t code);

// "GL_FRAMEBUFFER_COMPLETE" and the like; any other value as "Unknown FramebufferStatus " + the value.
std::string framebufferStatusName(std::uint32_t status);

// Drops every pending error, so that the next check blames only the calls made after it.
void clearGlErrors();

// Throws context + ", OpenGL error: " + the name of the first pending error, if any.
void checkGlError(const std::string& context);

}  // namespace Framlith
