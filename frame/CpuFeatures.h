#pragma once

#include <cstdlib>
#include <cstring>

namespace Framlith {

// Whether the AVX2 kernels may run: the CPU has AVX2 and FRAMLITH_SIMD=baseline (which lets the
// tests cover the baseline kernels on this machine too) is not set. Read once.
inline bool hasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    static const bool avx2 = [] {
        const char* simd = std::getenv("FRAMLITH_SIMD");
        return __builtin_cpu_supports("avx2") && !(simd != nullptr && std::strcmp(simd, "baseline") == 0);
    }();
    return avx2;
#else
    return false;
#endif
}

}  // namespace Framlith
