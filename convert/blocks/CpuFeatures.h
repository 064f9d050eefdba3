#pragma once

#include <cstdlib>
#include <cstring>

namespace Framlith {

// Whether AVX2 kernels may run: the CPU has AVX2 and FRAMLITH_SIMD=baseline (read once, so that
// tests can run the baseline kernels on this machine too) does not forbid them.
inline bool hasAvx2() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool available = [] {
        const char* simd = std::getenv("FRAMLITH_SIMD");
        return __builtin_cpu_supports("avx2") && !(simd != nullptr && std::strcmp(simd, "baseline") == 0);
    }();
    return available;
#else
    return false;
#endif
}

}  // namespace Framlith
