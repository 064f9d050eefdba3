/*
 * Tests of the OpenGL entry-point table and its error helpers. Without OpenGL, every listed entry
 * point must throw. Error and framebuffer codes with no known name must be printed as numbers.
 * checkGlError and clearGlErrors run against fake glGetError functions that ScopedEntryPoint swaps
 * into the table for the length of one test.
 */
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/OpenGlEntryPoints.h"
#include "tests/opengl/support/ScopedEntryPoint.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using testsupport::ScopedEntryPoint;

// Calls any entry point with a value-initialised argument of each parameter type (zeros and null
// pointers). That lets one template call every signature in the X-macro list.
template <typename Result, typename... Parameters>
void callWithDefaults(Result (*entryPoint)(Parameters...)) {
    entryPoint(Parameters{}...);
}

struct NamedCall {
    const char* name;
    std::function<void()> call;
};

// The X-macro expands to one name and call pair for each entry point the table declares.
std::vector<NamedCall> everyEntryPoint() {
    return {
#define FRAMLITH_CALL_ENTRY_POINT(result, name, parameters) {#name, [] { callWithDefaults(gl::name); }},
        FRAMLITH_OPENGL_ENTRY_POINTS(FRAMLITH_CALL_ENTRY_POINT)
#undef FRAMLITH_CALL_ENTRY_POINT
    };
}

TEST(OpenGlEntryPoints, EveryEntryPointThrowsWithoutOpenGl) {
    // When OpenGL is built in, the table holds real functions, and calling them with zero
    // arguments is not a test of the stubs.
    if (Framlith::builtWithOpenGl())
        GTEST_SKIP() << "the table is filled from the platform";
    for (const auto& entry : everyEntryPoint()) {
        SCOPED_TRACE(entry.name);
        try {
            entry.call();
            ADD_FAILURE() << "returned";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Not built with OpenGL support");
        }
    }
}

// The known names are checked against the platform's header in the OpenGL build.
TEST(OpenGlEntryPoints, UnknownErrorsAndFramebufferStatesAreNamedByNumber) {
    EXPECT_EQ(Framlith::glErrorName(1283), "Unknown glError 1283");
    EXPECT_EQ(Framlith::glErrorName(0), "Unknown glError 0");
    // The largest 32-bit value must be printed unsigned and in full.
    EXPECT_EQ(Framlith::glErrorName(4294967295u), "Unknown glError 4294967295");
    EXPECT_EQ(Framlith::framebufferStatusName(36056), "Unknown FramebufferStatus 36056");
    EXPECT_EQ(Framlith::framebufferStatusName(0), "Unknown FramebufferStatus 0");
}

// A fake error queue behind glGetError.
std::deque<gl::GLenum> pendingErrors;
// Returns GL_NO_ERROR once the fake queue is empty, which is what ends a draining loop.
gl::GLenum popPendingError() {
    if (pendingErrors.empty())
        return gl::GL_NO_ERROR;
    const auto error = pendingErrors.front();
    pendingErrors.pop_front();
    return error;
}

TEST(OpenGlEntryPoints, CheckGlErrorReportsTheFirstPendingErrorOnly) {
    ScopedEntryPoint fake(gl::glGetError, &popPendingError);
    // Two errors are queued; only the first may appear in the message.
    pendingErrors = {1285, 1280};
    try {
        Framlith::checkGlError("Failed to create OpenGL texture");
        ADD_FAILURE() << "no error reported";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Failed to create OpenGL texture, OpenGL error: GL_OUT_OF_MEMORY");
    }
    // checkGlError reads one error and leaves the rest queued.
    EXPECT_EQ(pendingErrors, std::deque<gl::GLenum>{1280});
    pendingErrors.clear();
    EXPECT_NO_THROW(Framlith::checkGlError("quiet"));
}

TEST(OpenGlEntryPoints, ClearGlErrorsDrainsTheQueueSoTheNextCheckIsClean) {
    ScopedEntryPoint fake(gl::glGetError, &popPendingError);
    pendingErrors = {1280, 1281, 1282};
    Framlith::clearGlErrors();
    EXPECT_TRUE(pendingErrors.empty());
    EXPECT_NO_THROW(Framlith::checkGlError("after clearing"));
}

// A lost context reports errors for ever; clearing must still return.
gl::GLenum alwaysLost() {
    // Returns the same non-zero code on every call, so a loop that runs until no error would never
    // end.
    return 0x0507;
}

TEST(OpenGlEntryPoints, ClearGlErrorsStopsOnAContextThatNeverRunsDry) {
    ScopedEntryPoint fake(gl::glGetError, &alwaysLost);
    // Returning at all is the check, so clearGlErrors must bound its loop.
    Framlith::clearGlErrors();
    SUCCEED();
}

}  // namespace
