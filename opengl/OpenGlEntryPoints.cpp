#include "framlith/opengl/OpenGlEntryPoints.h"

#include <stdexcept>

#ifdef FRAMLITH_WITH_OPENGL
#include <EGL/egl.h>
#endif

namespace Framlith {

void throwNoOpenGl() {
    throw std::runtime_error("Not built with OpenGL support");
}

bool builtWithOpenGl() {
#ifdef FRAMLITH_WITH_OPENGL
    return true;
#else
    return false;
#endif
}

namespace openGlEntryPoints {
namespace {

// One stub per signature: calling a function through a pointer of another type is undefined.
template <typename Pointer>
struct NoOpenGlStub;

template <typename Result, typename... Parameters>
struct NoOpenGlStub<Result (*)(Parameters...)> {
    static Result call(Parameters...) { throwNoOpenGl(); }
};

template <typename Pointer>
Pointer entryPoint([[maybe_unused]] const char* name) {
#ifdef FRAMLITH_WITH_OPENGL
    // An entry point the platform lacks keeps the stub, so a call fails instead of jumping to null.
    if (auto address = eglGetProcAddress(name))
        return reinterpret_cast<Pointer>(address);
#endif
    return &NoOpenGlStub<Pointer>::call;
}

}  // namespace

#define FRAMLITH_DEFINE_ENTRY_POINT(result, name, parameters) \
    result(*name) parameters = entryPoint<result(*) parameters>(#name);
FRAMLITH_OPENGL_ENTRY_POINTS(FRAMLITH_DEFINE_ENTRY_POINT)
#undef FRAMLITH_DEFINE_ENTRY_POINT

}  // namespace openGlEntryPoints
}  // namespace Framlith
