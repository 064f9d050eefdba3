// writeMediaFile of one HD frame: a continuous matrix goes out in one write from its own buffer; a
// sub-matrix view is first made continuous, which the second case prices.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/MediaFileWriter.h"
#include "tests/support/FrameProbes.h"
#include "tests/support/TempDir.h"

using Tolvane::FrameFormat;

namespace {

void writeFrame(benchmark::State& state, bool continuous) {
    // A folder of the run's own: a fixed name in a shared folder could be another user's file.
    const testsupport::TempDir folder;
    const std::filesystem::path path = folder.path() / "writer.9qx";
    const cv::Mat whole(1080, continuous ? 1920 : 1921, CV_8UC4, cv::Scalar(10, 20, 30, 40));
    const cv::Mat pixels = whole(cv::Rect(0, 0, 1920, 1080));
    FileStreamFactory factory;
    for (auto _ : state) {
        Framlith::writeMediaFile(factory, path.wstring(),
                                 std::make_unique<testsupport::ImageFrameProbe>(FrameFormat::RGBA_U8(), 1080, 1920,
                                                                                 pixels));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1080 * 1920 * 4);
}

}  // namespace

BENCHMARK_CAPTURE(writeFrame, continuous_RGBA_U8_1920x1080, true)->UseRealTime();
BENCHMARK_CAPTURE(writeFrame, sub_matrix_RGBA_U8_1920x1080, false)->UseRealTime();
