/*
 * Wraps the texture and buffer generate and delete entry points so tests can count the names made
 * and see which are still live. The constructor saves the current pointers into a single
 * file-level Ledger and installs wrappers. Each wrapper calls the saved original and updates the
 * record. The destructor puts the saved pointers back. Every construction resets the record, so
 * counts start at zero for each ledger.
 */
#include "tests/opengl/support/GlNameLedger.h"

namespace testsupport {

namespace gl = Framlith::openGlEntryPoints;

namespace {

struct Ledger {
    decltype(gl::glGenTextures) genTextures = nullptr;
    decltype(gl::glDeleteTextures) deleteTextures = nullptr;
    decltype(gl::glGenBuffers) genBuffers = nullptr;
    decltype(gl::glDeleteBuffers) deleteBuffers = nullptr;
    // Multisets, so that a name handed out twice without a delete in between is counted twice.
    std::multiset<gl::GLuint> textures;
    std::multiset<gl::GLuint> buffers;
    int texturesGenerated = 0;
    int buffersGenerated = 0;
    int deletesOfZero = 0;
};

Ledger ledger;

// Removes one occurrence for each deleted name; names never recorded, such as those made before
// the ledger existed, are ignored. Zero is counted but never found.
void forget(std::multiset<gl::GLuint>& live, gl::GLsizei n, const gl::GLuint* names) {
    for (gl::GLsizei i = 0; i < n; ++i) {
        if (names[i] == 0)
            ++ledger.deletesOfZero;
        const auto found = live.find(names[i]);
        if (found != live.end())
            live.erase(found);
    }
}

void genTextures(gl::GLsizei n, gl::GLuint* names) {
    // The original runs first, so names holds the real generated names before they are recorded.
    ledger.genTextures(n, names);
    ledger.texturesGenerated += n;
    ledger.textures.insert(names, names + n);
}

void deleteTextures(gl::GLsizei n, const gl::GLuint* names) {
    forget(ledger.textures, n, names);
    ledger.deleteTextures(n, names);
}

void genBuffers(gl::GLsizei n, gl::GLuint* names) {
    ledger.genBuffers(n, names);
    ledger.buffersGenerated += n;
    ledger.buffers.insert(names, names + n);
}

void deleteBuffers(gl::GLsizei n, const gl::GLuint* names) {
    forget(ledger.buffers, n, names);
    ledger.deleteBuffers(n, names);
}

}  // namespace

GlNameLedger::GlNameLedger() {
    // Saves the real entry points and clears all sets and counts before the wrappers replace the
    // entry points.
    ledger = Ledger{gl::glGenTextures, gl::glDeleteTextures, gl::glGenBuffers, gl::glDeleteBuffers, {}, {}, 0, 0, 0};
    gl::glGenTextures = &genTextures;
    gl::glDeleteTextures = &deleteTextures;
    gl::glGenBuffers = &genBuffers;
    gl::glDeleteBuffers = &deleteBuffers;
}

GlNameLedger::~GlNameLedger() {
    gl::glGenTextures = ledger.genTextures;
    gl::glDeleteTextures = ledger.deleteTextures;
    gl::glGenBuffers = ledger.genBuffers;
    gl::glDeleteBuffers = ledger.deleteBuffers;
}

const std::multiset<gl::GLuint>& GlNameLedger::liveTextures() const {
    return ledger.textures;
}

const std::multiset<gl::GLuint>& GlNameLedger::liveBuffers() const {
    return ledger.buffers;
}

int GlNameLedger::texturesGenerated() const {
    return ledger.texturesGenerated;
}

int GlNameLedger::buffersGenerated() const {
    return ledger.buffersGenerated;
}

int GlNameLedger::deletesOfZero() const {
    return ledger.deletesOfZero;
}

}  // namespace testsupport
