#include "framlith/frame/CpuFeatures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The hold lasts for the rest of the process, so it is taken in a child of its own. Were it
// ignored, the baseline test entries would run the AVX2 kernels again and prove nothing.
TEST(CpuFeaturesDeathTest, HoldToBaselineKernelsTakesTheAvx2KernelsAway) {
    EXPECT_EXIT(
        {
            Framlith::holdToBaselineKernels();
            std::exit(Framlith::hasAvx2() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
