#pragma once

namespace testsupport {

// Replaces one pointer of the OpenGL entry-point table for the life of the guard, so a test can
// fake or observe a call.
template <typename Pointer>
class ScopedEntryPoint {
public:
    ScopedEntryPoint(Pointer& slot, Pointer replacement) : slot_(slot), saved_(slot) { slot_ = replacement; }
    ~ScopedEntryPoint() { slot_ = saved_; }
    ScopedEntryPoint(const ScopedEntryPoint&) = delete;
    ScopedEntryPoint& operator=(const ScopedEntryPoint&) = delete;

private:
    Pointer& slot_;
    Pointer saved_;
};

}  // namespace testsupport
