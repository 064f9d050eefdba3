/*
 * Runs a GPU conversion over a seeded test frame and measures its output against an expected
 * matrix, one sample at a time. compareTwins builds the frame with makeTestImage and gets the
 * expected matrix from an ExpectedOutput, such as the one cpuOutputOf makes from a CPU processor.
 * It then uploads a copy of the frame, runs the GPU processor and reads the texture back.
 * samplesOf splits each element of both matrices into doubles and differenceOf scores each pair.
 * For each sample index the result keeps the worst difference and a text that places it.
 */
#include "tests/opengl/support/TwinComparison.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace testsupport {

using Tolvane::FrameFormat;

namespace {

// One output element as the samples that are compared.
std::vector<double> samplesOf(const cv::Mat& image, const FrameFormat& format, int row, int element) {
    // elemSize covers every channel of one element, so element 2 of an 8-bit four-channel row
    // starts at byte 8.
    const auto* bytes = image.ptr(row) + static_cast<std::size_t>(element) * image.elemSize();
    std::vector<double> samples;
    // Each of these elements is five bytes: the high 8 bits of four samples, then one byte that
    // packs their low 2 bits, first sample highest. For example, bytes[0] = 100 with low =
    // 0b11000000 gives 100 * 4 + 3 = 403.
    if (format == FrameFormat::YCbCr422_U10()) {
        const unsigned low = bytes[4];
        samples = {bytes[0] * 4.0 + (low >> 6), bytes[1] * 4.0 + ((low >> 4) & 3), bytes[2] * 4.0 + ((low >> 2) & 3),
                   bytes[3] * 4.0 + (low & 3)};
        return samples;
    }
    const int channels = image.channels();
    // Any other format gives one sample per channel, read at the matrix depth. A depth not listed
    // here gives NaN samples.
    for (int channel = 0; channel < channels; ++channel) {
        switch (image.depth()) {
        case CV_8U:
            samples.push_back(bytes[channel]);
            break;
        case CV_16U:
            samples.push_back(reinterpret_cast<const std::uint16_t*>(bytes)[channel]);
            break;
        case CV_32F:
            samples.push_back(reinterpret_cast<const float*>(bytes)[channel]);
            break;
        case CV_64F:
            samples.push_back(reinterpret_cast<const double*>(bytes)[channel]);
            break;
        default:
            samples.push_back(std::nan(""));
        }
    }
    return samples;
}

std::string describe(const std::vector<double>& samples) {
    std::ostringstream text;
    text << "(";
    for (std::size_t i = 0; i < samples.size(); ++i)
        text << (i ? ", " : "") << samples[i];
    text << ")";
    return text.str();
}

// A NaN counts as equal only to another NaN, with difference 0. A NaN against a number gives
// HUGE_VAL, so that place is always reported.
double differenceOf(double cpu, double gpu) {
    if (std::isnan(cpu) || std::isnan(gpu))
        return std::isnan(cpu) && std::isnan(gpu) ? 0.0 : HUGE_VAL;
    return std::fabs(cpu - gpu);
}

}  // namespace

ExpectedOutput cpuOutputOf(IImageProcessor& cpu, const FrameFormat& destination) {
    // cpu is captured by reference, so the processor must outlive the returned function, while
    // destination is copied. The processor gets a deep copy, so the input frame is left for the
    // GPU upload. clone keeps the matrix valid after output is destroyed on return.
    return [&cpu, destination](Tolvane::IImageFrame& input) {
        const auto output = cpu.onNewImage(copyOf(input));
        if (output->format() != destination)
            throw std::runtime_error("CPU output " + toString(output->format()) + " is not " + toString(destination));
        return output->image().clone();
    };
}

TwinComparison compareTwins(const FrameFormat& source, const FrameFormat& destination, const ExpectedOutput& expected,
                            ITextureProcessor& gpu, int rows, int cols, std::uint64_t seed, FloatSpecials specials) {
    // The expected matrix is taken from the input before the GPU sees it, and the GPU gets its own
    // uploaded copy.
    const auto input = makeTestImage(source, rows, cols, seed, specials);
    const cv::Mat want = expected(*input);
    auto gpuOutput = gpu.onNewTexture(uploadCopy(*input));
    const cv::Mat actual = readBack(*gpuOutput);

    TwinComparison result;
    // If the format, size or channel count differs, sample-by-sample comparison is meaningless.
    // The result is a single HUGE_VAL entry with a message.
    if (gpuOutput->format() != destination || actual.size() != want.size() || actual.channels() != want.channels()) {
        result.worstDifference = {HUGE_VAL};
        result.worstPlace = {"GPU output " + toString(gpuOutput->format()) + " does not match " + toString(destination)};
        return result;
    }
    for (int row = 0; row < want.rows; ++row)
        for (int element = 0; element < want.cols; ++element) {
            const auto wanted = samplesOf(want, destination, row, element);
            const auto got = samplesOf(actual, destination, row, element);
            // The vectors grow to the sample count on the first element and keep their values
            // after that. An empty place marks a sample not yet recorded, so the first element is
            // recorded even when its difference is 0.
            result.worstDifference.resize(wanted.size(), 0.0);
            result.worstPlace.resize(wanted.size());
            for (std::size_t i = 0; i < wanted.size(); ++i) {
                const double difference = differenceOf(wanted[i], got[i]);
                if (!result.worstPlace[i].empty() && difference <= result.worstDifference[i])
                    continue;
                // Maps the output element back to its source element through pixel columns. For
                // example, a destination of 2 columns per block and a source of 1 turns element 5
                // into pixel 10 and source element 10.
                const int pixel = element * static_cast<int>(destination.packing.blockColumns());
                const int sourceElement = pixel / static_cast<int>(source.packing.blockColumns());
                result.worstDifference[i] = difference;
                result.worstPlace[i] = "row " + std::to_string(row) + " element " + std::to_string(element) +
                                       ": source " + describe(samplesOf(input->image(), source, row, sourceElement)) +
                                       " expected " + describe(wanted) + " GPU " + describe(got);
            }
        }
    return result;
}

}  // namespace testsupport
