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

namespace Framlith {

// Whether the AVX2 kernels may run: they are built, the CPU has AVX2 and the process is not held to
// the baseline kernels. A conversion asks when it starts or at each row and keeps the answer no
// longer than its own run, so a hold applies to every conversion that starts after it.
bool hasAvx2();

// Holds the process to the baseline kernels from now on, so that the tests and benchmarks cover
// them on AVX2 machines too. Both give the same bytes; nothing else changes.
void holdToBaselineKernels();

}  // namespace Framlith
