#include "opengl/GlErrors.h"

#include <map>
#include <stdexcept>

#include "opengl/OpenGlEntryPoints.h"

namespace Framlith {
namespace {

using NameTable = std::map<std::uint32_t, const char*>;

const NameTable& errorNames() {
    static const NameTable table{
        {1280, "GL_INVALID_ENUM"},
        {1281, "GL_INVALID_VALUE"},
        {1282, "GL_INVALID_OPERATION"},
        {1285, "GL_OUT_OF_MEMORY"},
        {1286, "GL_INVALID_FRAMEBUFFER_OPERATION"},
    };
    return table;
}

const NameTable& framebufferStatusNames() {
    static const NameTable table{
        {33305, "GL_FRAMEBUFFER_UNDEFINED"},
        {36053, "GL_FRAMEBUFFER_COMPLETE"},
        {36054, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT"},
        {36055, "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT"},
        {36059, "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER"},
        {36060, "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER"},
        {36061, "GL_FRAMEBUFFER_UNSUPPORTED"},
        {36182, "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE"},
        {36264, "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS"},
    };
    return table;
}

std::string nameOr(const NameTable& table, std::uint32_t value, const char* unknownPrefix) {
    const auto found = table.find(value);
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
    for (int i = 0; i < maxPendingErrors && gl::glGetError() != gl::GL_NO_ERROR; ++i) {
    }
}

void checkGlError(const std::string& context) {
    const auto error = gl::glGetError();
    if (error != gl::GL_NO_ERROR)
        throw std::runtime_error(context + ", OpenGL error: " + glErrorName(error));
}

}  // namespace Framlith
