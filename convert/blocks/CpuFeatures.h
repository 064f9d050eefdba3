#pragma once

#include <cstdlib>
#include <cstring>

namespace Framlith {

// Whether the AVX2 kernels may run: the CPU has AVX2, and FRAMLITH_SIMD=baseline does not ask for
// the SSE2 ones (so that the tests can compare both paths on one machine). Read at each call:
// callers ask once per frame or table.
inline bool hasAvx2() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
    const char* simd = std::getenv("FRAMLITH_SIMD");
    return __builtin_cpu_supports("avx2") && !(simd != nullptr && std::strcmp(simd, "baseline") == 0);
#else
    return false;
#endif
}

}  // namespace Framlith
