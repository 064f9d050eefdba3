#pragma once

namespace Framlith {

// Raised by every entry point of a build without OpenGL support.
[[noreturn]] void throwNoOpenGl();

}  // namespace Framlith
