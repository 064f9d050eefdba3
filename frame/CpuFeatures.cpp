#include "framlith/frame/CpuFeatures.h"

#include <atomic>

namespace Framlith {

namespace {

// Relaxed: the hold orders no other memory, and a conversion already running when it is set may
// finish on either kernel set, which give the same bytes.
std::atomic<bool> heldToBaseline{false};

bool processorHasAvx2() {
#ifdef FRAMLITH_AVX2_KERNELS
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

}  // namespace

bool hasAvx2() { return processorHasAvx2() && !heldToBaseline.load(std::memory_order_relaxed); }

void holdToBaselineKernels() { heldToBaseline.store(true, std::memory_order_relaxed); }

}  // namespace Framlith
