// The library spells out the OpenGL constants it uses instead of including a platform header; this
// checks every one, and the names it gives errors and framebuffer states, against the platform's.
#include <cstdint>
#include <iterator>

#include <gtest/gtest.h>

// Included before the platform header, while these names are not yet its macros.
#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/OpenGlApi.h"

// Each entry is a name passed to X, so expanding this list with two different X macros gives two
// arrays with the same names in the same order, which lets the first test compare them index by
// index.
#define FRAMLITH_GL_CONSTANT_NAMES(X)                                                                                \
    X(GL_FALSE) X(GL_TRUE) X(GL_NO_ERROR) X(GL_TRIANGLE_STRIP) X(GL_INVALID_ENUM) X(GL_INVALID_VALUE)                \
    X(GL_INVALID_OPERATION) X(GL_OUT_OF_MEMORY) X(GL_INVALID_FRAMEBUFFER_OPERATION) X(GL_UNPACK_ALIGNMENT)           \
    X(GL_PACK_ALIGNMENT) X(GL_TEXTURE_2D) X(GL_BYTE) X(GL_UNSIGNED_BYTE) X(GL_SHORT) X(GL_UNSIGNED_SHORT) X(GL_INT)  \
    X(GL_UNSIGNED_INT) X(GL_FLOAT) X(GL_DOUBLE) X(GL_HALF_FLOAT) X(GL_FIXED) X(GL_RED) X(GL_GREEN) X(GL_BLUE)        \
    X(GL_ALPHA) X(GL_RGB) X(GL_RGBA) X(GL_NEAREST) X(GL_TEXTURE_MAG_FILTER) X(GL_TEXTURE_MIN_FILTER) X(GL_TEXTURE0)  \
    X(GL_BGRA) X(GL_RGBA32F) X(GL_ARRAY_BUFFER) X(GL_READ_ONLY) X(GL_STREAM_DRAW) X(GL_STATIC_DRAW)                  \
    X(GL_PIXEL_PACK_BUFFER) X(GL_PIXEL_UNPACK_BUFFER) X(GL_FRAGMENT_SHADER) X(GL_VERTEX_SHADER) X(GL_COMPILE_STATUS) \
    X(GL_LINK_STATUS) X(GL_INFO_LOG_LENGTH) X(GL_FRAMEBUFFER_UNDEFINED) X(GL_FRAMEBUFFER_COMPLETE)                   \
    X(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT) X(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT)                          \
    X(GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER) X(GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER) X(GL_FRAMEBUFFER_UNSUPPORTED)  \
    X(GL_COLOR_ATTACHMENT0) X(GL_FRAMEBUFFER) X(GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE)                               \
    X(GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS)

namespace {

// Pairs a constant's value, widened to 32 bits, with its spelling, so a failed comparison can
// print which name disagreed.
struct NamedValue {
    std::uint32_t value;
    const char* name;
};

// Expanded before the platform header is included, so each name still resolves to the library's
// member in openGlEntryPoints while #name keeps its spelling.
#define FRAMLITH_OURS(name) {static_cast<std::uint32_t>(Framlith::openGlEntryPoints::name), #name},
const NamedValue ours[] = {FRAMLITH_GL_CONSTANT_NAMES(FRAMLITH_OURS)};
#undef FRAMLITH_OURS

}  // namespace

#include <GL/glcorearb.h>

namespace {

// The same names are now the platform header's macros, so this expansion takes the platform's
// values; the library's table must stay above the include and this one below it.
#define FRAMLITH_PLATFORM(name) {static_cast<std::uint32_t>(name), #name},
const NamedValue platform[] = {FRAMLITH_GL_CONSTANT_NAMES(FRAMLITH_PLATFORM)};
#undef FRAMLITH_PLATFORM

TEST(PlatformConstants, EveryConstantOfTheLibraryHasThePlatformsValue) {
    // Both arrays come from one list, so their lengths match; this check stops the build if that
    // stops holding.
    static_assert(std::size(ours) == std::size(platform));
    for (std::size_t i = 0; i < std::size(ours); ++i) EXPECT_EQ(ours[i].value, platform[i].value) << ours[i].name;
}

// Each entry holds the platform macro's value and its spelling, which is the text the library's
// naming functions are expected to give back.
#define FRAMLITH_NAMED(name) {static_cast<std::uint32_t>(name), #name}

TEST(PlatformConstants, ErrorsAndFramebufferStatesAreNamedAsThePlatformNamesThem) {
    const NamedValue errors[] = {
        FRAMLITH_NAMED(GL_INVALID_ENUM),
        FRAMLITH_NAMED(GL_INVALID_VALUE),
        FRAMLITH_NAMED(GL_INVALID_OPERATION),
        FRAMLITH_NAMED(GL_OUT_OF_MEMORY),
        FRAMLITH_NAMED(GL_INVALID_FRAMEBUFFER_OPERATION),
    };
    // Every error value must be named with exactly the platform's macro spelling.
    for (const NamedValue& error : errors) EXPECT_EQ(Framlith::glErrorName(error.value), error.name);

    const NamedValue states[] = {
        FRAMLITH_NAMED(GL_FRAMEBUFFER_UNDEFINED),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_COMPLETE),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_UNSUPPORTED),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE),
        FRAMLITH_NAMED(GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS),
    };
    // The same rule holds for every framebuffer status, GL_FRAMEBUFFER_COMPLETE included.
    for (const NamedValue& state : states) EXPECT_EQ(Framlith::framebufferStatusName(state.value), state.name);
}

#undef FRAMLITH_NAMED

}  // namespace
