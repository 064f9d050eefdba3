#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/flow/Processors.h"
#include "tests/opengl/support/TextureImages.h"

namespace testsupport {

// What the GPU output is measured against, made from the test frame: the CPU twin's output, or a
// reference of the GPU arithmetic, in the output's units and layout (any depth).
using ExpectedOutput = std::function<cv::Mat(Tolvane::IImageFrame& input)>;

// The CPU twin's output for the test frame; it must be of the destination format.
ExpectedOutput cpuOutputOf(IImageProcessor& cpu, const Tolvane::FrameFormat& destination);

// The outcome of running one conversion on the GPU over a test frame against its expected output.
struct TwinComparison {
    // For each sample of an output element (the channels of a full output in its channel order,
    // the four 10-bit samples of a "9QX-422" block, the bytes of any other packed output): the
    // largest difference, in the output's own units (codes, or float values) ...
    std::vector<double> worstDifference;
    // ... and where it is, with the source, expected and GPU values there.
    std::vector<std::string> worstPlace;
};

// Converts a test frame of rows x cols pixels of the source format on the GPU and compares the
// result sample by sample with the expected output.
TwinComparison compareTwins(const Tolvane::FrameFormat& source, const Tolvane::FrameFormat& destination,
                            const ExpectedOutput& expected, ITextureProcessor& gpu, int rows, int cols,
                            std::uint64_t seed, FloatSpecials specials);

}  // namespace testsupport
