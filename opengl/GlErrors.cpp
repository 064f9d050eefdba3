/*
 * Turns OpenGL error codes and framebuffer statuses into their constant names for exception
 * messages, and drains or checks the context's error queue through the entry-point table. Both
 * name tables are function-local statics, built on first use. An unknown value falls back to a
 * prefix followed by its decimal number.
 */
#include "framlith/opengl/GlErrors.h"

#include <map>
#include <stdexcept>

#include "framlith/opengl/OpenGlEntryPoints.h"

namespace Framlith {
namespace {

using NameTable = std::map<std::uint32_t, const char*>;

const NameTable& errorNames() {
    // Built once, on the first call. C++ makes that initialisation thread-safe, and later calls
    // return the same map.
    static const NameTable table{
        {gl::GL_INVALID_ENUM, "GL_INVALID_ENUM"},
        {gl::GL_INVALID_VALUE, "GL_INVALID_VALUE"},
        {gl::GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
        {gl::GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
        {gl::GL_INVALID_FRAMEBUFFER_OPERATION, "GL_INVALID_FRAMEBUFFER_OPERATION"},
    };
    return table;
}

const NameTable& framebufferStatusNames() {
    static const NameTable table{
        {gl::GL_FRAMEBUFFER_UNDEFINED, "GL_FRAMEBUFFER_UNDEFINED"},
        {gl::GL_FRAMEBUFFER_COMPLETE, "GL_FRAMEBUFFER_COMPLETE"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"},
        {gl::GL_FRAMEBUFFER_UNSUPPORTED, "GL_FRAMEBUFFER_UNSUPPORTED"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE, "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE"},
        {gl::GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS, "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS"},
    };
    return table;
}

std::string nameOr(const NameTable& table, std::uint32_t value, const char* unknownPrefix) {
    const auto found = table.find(value);
    // Both branches yield a std::string. For example, a code of 7 is not in the table, so it gives
    // "Unknown glError 7".
    return found != table.end() ? found->second : unknownPrefix + std::to_string(value);
}

// A lost context keeps reporting errors; bound the drain so it cannot spin.
constexpr int maxPendingErrors = 64;

}  // namespace

std::string glErrorName(std::uint32_t code) {
    return nameOr(errorNames(), code, "Unknown glError ");
}

std::string framebufferStatusName(std::uint32_t status) {
    return nameOr(framebufferStatusNames(), status, "Unknown FramebufferStatus ");
}

void clearGlErrors() {
    // Each test of the condition reads, and so removes, one pending error. The loop stops at the
    // first GL_NO_ERROR or after 64 reads, whichever comes first.
    for (int i = 0; i < maxPendingErrors && gl::glGetError() != gl::GL_NO_ERROR; ++i) {
    }
}

void checkGlError(const std::string& context) {
    // Takes only one error from the queue. Any further pending errors stay queued for the next
    // check unless clearGlErrors runs first.
    const auto error = gl::glGetError();
    if (error != gl::GL_NO_ERROR)
        throw std::runtime_error(context + ", OpenGL error: " + glErrorName(error));
}

}  // namespace Framlith
