#pragma once

// The one home of the kernel choice. Every kernel family asks this header which vector forms the
// build holds and, at run time, whether the AVX2 forms may run.
//
// FRAMLITH_SSE2_KERNELS: the SSE2 forms are built (x86-64, where SSE2 is always present; some
// kernels use its 64-bit moves). Elsewhere the scalar forms, which give the same bytes.
//
// FRAMLITH_AVX2_KERNELS: the AVX2 forms are built beside them, for run-time dispatch. Only the
// functions marked FRAMLITH_AVX2_KERNEL are built for AVX2, and everything they call on the way is
// forced inline (FRAMLITH_AVX2_INLINE), so a translation unit stays baseline and no AVX2 copy of a
// shared inline function exists for the linker to give a baseline caller. Never FMA: a fused
// multiply-add would round differently from the baseline forms. GCC and Clang only (the target
// attribute); not on Windows, whose compilers do not align the stack for spilled 32-byte registers.

#if (defined(__x86_64__) && defined(__SSE2__)) || defined(_M_X64)
#define FRAMLITH_SSE2_KERNELS 1
#include <emmintrin.h>
#endif

#if defined(FRAMLITH_SSE2_KERNELS) && defined(__GNUC__) && !defined(_WIN32)
#define FRAMLITH_AVX2_KERNELS 1
#include <immintrin.h>
#define FRAMLITH_AVX2_KERNEL __attribute__((target("avx2")))
#define FRAMLITH_AVX2_INLINE __attribute__((target("avx2"), always_inline)) inline
#endif

#include <cstdlib>
#include <cstring>

namespace Framlith {

// Whether the AVX2 kernels may run: the CPU has AVX2 and FRAMLITH_SIMD=baseline (which lets the
// tests cover the baseline kernels on this machine too) is not set. Read once.
inline bool hasAvx2() {
#ifdef FRAMLITH_AVX2_KERNELS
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
