// The Google Benchmark executables' main: the runner's flags, and `--baseline`, which holds
// Framlith to its baseline (SSE2) kernels on an AVX2 machine. The kernels measured are recorded in
// the run's context.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "framlith/frame/CpuFeatures.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--baseline") {
            std::fprintf(stderr, "unknown argument %s: the benchmarks take Google Benchmark's flags and --baseline\n",
                         argv[i]);
            return 2;
        }
        Framlith::holdToBaselineKernels();
    }
    benchmark::AddCustomContext("framlith_kernels", Framlith::hasAvx2() ? "AVX2" : "baseline");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
