#include "opengl/OpenGlEntryPoints.h"

#include <stdexcept>

namespace Framlith {

void throwNoOpenGl() {
    throw std::runtime_error("Not built with OpenGL support");
}

}  // namespace Framlith
