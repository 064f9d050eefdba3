/*
 * Provides the single headless OpenGL 3.3 core context that GlTest needs, built with EGL on the
 * surfaceless Mesa platform; in a build without OpenGL it only reports that support is missing.
 * HeadlessContext is constructed once per process and records the first step that fails.
 * makeGlContextCurrent returns that text on every later call; otherwise it makes the context
 * current. GlTest::SetUp skips, then makes the context current, then clears stale GL errors.
 */
#include "tests/opengl/support/GlTest.h"

#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/OpenGlEntryPoints.h"

#ifdef FRAMLITH_WITH_OPENGL
#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>
#endif

namespace testsupport {

#ifdef FRAMLITH_WITH_OPENGL
namespace {

std::string eglFailure(const char* step) {
    // Appends eglGetError's numeric code, so a failure message names the EGL error.
    return std::string(step) + " failed, EGL error " + std::to_string(eglGetError());
}

struct HeadlessContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    std::string failure;

    HeadlessContext() {
        const auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr) {
            failure = "eglGetPlatformDisplayEXT is missing";
            return;
        }
        // The surfaceless platform needs no window system, so tests can run without a display.
        display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
            failure = eglFailure("eglInitialize");
            return;
        }
        // EGL's default client API is OpenGL ES, so desktop OpenGL must be bound before the
        // context is created.
        if (!eglBindAPI(EGL_OPENGL_API)) {
            failure = eglFailure("eglBindAPI");
            return;
        }
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        // No config is passed because the context is made current without any surface.
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context == EGL_NO_CONTEXT)
            failure = eglFailure("eglCreateContext");
    }
};

}  // namespace

std::string makeGlContextCurrent() {
    // A function-local static is built once and reused, so a failed setup is not retried and every
    // test sees the same failure text.
    static HeadlessContext headless;
    if (!headless.failure.empty())
        return headless.failure;
    // Runs on every call because a context is current only on the thread that made it current.
    if (!eglMakeCurrent(headless.display, EGL_NO_SURFACE, EGL_NO_SURFACE, headless.context))
        return eglFailure("eglMakeCurrent");
    return {};
}
#else
std::string makeGlContextCurrent() {
    return "Not built with OpenGL support";
}
#endif

void GlTest::SetUp() {
    if (!Framlith::builtWithOpenGl())
        GTEST_SKIP() << "Not built with OpenGL support";
    const auto failure = makeGlContextCurrent();
    ASSERT_EQ(failure, "");
    // Each test starts from a clean error state so that no earlier test's error is blamed on it.
    Framlith::clearGlErrors();
}

}  // namespace testsupport
