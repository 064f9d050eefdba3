#pragma once

#include <cstdint>
#include <string>

#include "flow/Processors.h"
#include "tests/opengl/support/TextureImages.h"

namespace testsupport {

// The outcome of running one conversion on the CPU and on the GPU over the same test frame.
struct TwinComparison {
    double worstDifference = 0.0;
    // Where the worst difference is, with the source, CPU and GPU values there.
    std::string worstPlace;
};

// Converts a test frame of rows x cols pixels of the source format with both processors and
// compares the results sample by sample: channel values for full outputs, the four 10-bit samples
// of each "9QX-422" block, the bytes of any other packed output. Differences are in the output's
// own units (codes, or float values).
TwinComparison compareTwins(const Tolvane::FrameFormat& source, IImageProcessor& cpu, ITextureProcessor& gpu, int rows,
                            int cols, std::uint64_t seed, FloatSpecials specials);

}  // namespace testsupport
