#pragma once

#include <cstdlib>
#include <cstring>

namespace Framlith {

// Whether the AVX2 kernels may run: the CPU has AVX2 and FRAMLITH_SIMD is not "baseline", which
// lets the tests run the SSE2 kernels on the same machine. Read once.
inline bool hasAvx2() {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool answer = [] {
        const char* simd = std::getenv("FRAMLITH_SIMD");
        return __builtin_cpu_supports("avx2") && !(simd && std::strcmp(simd, "baseline") == 0);
    }();
    return answer;
#else
    return false;
#endif
}

}  // namespace Framlith
