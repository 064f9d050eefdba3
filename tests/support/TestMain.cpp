// The suite's main: GoogleTest's flags, and `--baseline-kernels`, which holds the process to the
// baseline kernels before any test runs, so that ctest can run the comparisons with the reference
// conversions on both kernel sets of an AVX2 machine. Anything else is refused, so that a mistyped
// flag cannot run the AVX2 kernels in the baseline entries unnoticed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "framlith/frame/CpuFeatures.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--baseline-kernels") {
            std::fprintf(stderr, "unknown argument %s: the tests take GoogleTest's flags and --baseline-kernels\n",
                         argv[i]);
            return 2;
        }
        Framlith::holdToBaselineKernels();
    }
    return RUN_ALL_TESTS();
}
