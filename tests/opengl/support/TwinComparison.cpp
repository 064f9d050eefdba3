#include "tests/opengl/support/TwinComparison.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace testsupport {

using Tolvane::FrameFormat;

namespace {

// One output element as the samples that are compared.
std::vector<double> samplesOf(const cv::Mat& image, const FrameFormat& format, int row, int element) {
    const auto* bytes = image.ptr(row) + static_cast<std::size_t>(element) * image.elemSize();
    std::vector<double> samples;
    if (format == FrameFormat::YCbCr422_U10()) {
        const unsigned low = bytes[4];
        samples = {bytes[0] * 4.0 + (low >> 6), bytes[1] * 4.0 + ((low >> 4) & 3), bytes[2] * 4.0 + ((low >> 2) & 3),
                   bytes[3] * 4.0 + (low & 3)};
        return samples;
    }
    const int channels = image.channels();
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

double differenceOf(double cpu, double gpu) {
    if (std::isnan(cpu) || std::isnan(gpu))
        return std::isnan(cpu) && std::isnan(gpu) ? 0.0 : HUGE_VAL;
    return std::fabs(cpu - gpu);
}

}  // namespace

TwinComparison compareTwins(const FrameFormat& source, IImageProcessor& cpu, ITextureProcessor& gpu, int rows, int cols,
                            std::uint64_t seed, FloatSpecials specials) {
    const auto input = makeTestImage(source, rows, cols, seed, specials);
    auto cpuOutput = cpu.onNewImage(copyOf(*input));
    auto gpuOutput = gpu.onNewTexture(uploadCopy(*input));
    const FrameFormat destination = cpuOutput->format();
    const cv::Mat& expected = cpuOutput->image();
    const cv::Mat actual = readBack(*gpuOutput);

    TwinComparison result;
    if (gpuOutput->format() != destination || actual.size() != expected.size() || actual.type() != expected.type()) {
        result.worstDifference = HUGE_VAL;
        result.worstPlace = "GPU output " + toString(gpuOutput->format()) + " does not match CPU output " +
                            toString(destination);
        return result;
    }
    for (int row = 0; row < expected.rows; ++row)
        for (int element = 0; element < expected.cols; ++element) {
            const auto want = samplesOf(expected, destination, row, element);
            const auto got = samplesOf(actual, destination, row, element);
            for (std::size_t i = 0; i < want.size(); ++i) {
                const double difference = differenceOf(want[i], got[i]);
                if (!result.worstPlace.empty() && difference <= result.worstDifference)
                    continue;
                const int pixel = element * static_cast<int>(destination.packing.blockColumns());
                const int sourceElement = pixel / static_cast<int>(source.packing.blockColumns());
                result.worstDifference = difference;
                result.worstPlace = "row " + std::to_string(row) + " element " + std::to_string(element) + ": source " +
                                    describe(samplesOf(input->image(), source, row, sourceElement)) + " CPU " +
                                    describe(want) + " GPU " + describe(got);
            }
        }
    return result;
}

}  // namespace testsupport
