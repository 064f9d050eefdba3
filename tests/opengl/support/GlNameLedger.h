#pragma once

#include <set>

#include "framlith/opengl/OpenGlEntryPoints.h"

namespace testsupport {

// Watches the texture and buffer names generated and deleted through the entry-point table while it
// lives, so a test can tell that a failing operation left no object behind.
class GlNameLedger {
public:
    GlNameLedger();
    ~GlNameLedger();
    GlNameLedger(const GlNameLedger&) = delete;
    GlNameLedger& operator=(const GlNameLedger&) = delete;

    // Names generated and not yet deleted.
    const std::multiset<Framlith::gl::GLuint>& liveTextures() const;
    const std::multiset<Framlith::gl::GLuint>& liveBuffers() const;
    int texturesGenerated() const;
    int buffersGenerated() const;
    // Deletes of name 0 (which OpenGL ignores, and the library should not make).
    int deletesOfZero() const;
};

}  // namespace testsupport
