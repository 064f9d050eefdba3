#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

// Runs `check(path)` on the kernels this machine picks and again on the SSE2 ones that
// FRAMLITH_SIMD=baseline forces, so that both paths are held to the same bytes; the variable is
// left as it was found.
template <typename Check>
void onEverySimdPath(const Check& check) {
    const char* found = std::getenv("FRAMLITH_SIMD");
    const std::string before = found != nullptr ? found : "";
    ::unsetenv("FRAMLITH_SIMD");
    check(std::string("default kernels"));
    ::setenv("FRAMLITH_SIMD", "baseline", 1);
    check(std::string("baseline kernels"));
    if (found != nullptr) {
        ::setenv("FRAMLITH_SIMD", before.c_str(), 1);
    } else {
        ::unsetenv("FRAMLITH_SIMD");
    }
}

}  // namespace testsupport
