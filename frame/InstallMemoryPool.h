#pragma once

namespace Framlith {

// Sets up the library-wide memory pool the first time it is called in this copy of the library:
// one self-pruning pool over host memory, handed to ImageFrame::setMemoryPool, which also installs
// the pooled matrix allocator as OpenCV's default. Later calls, and calls racing the first one,
// wait for that set-up and do nothing more. Both plug-ins run it before their first frame.
void installMemoryPool();

}  // namespace Framlith
