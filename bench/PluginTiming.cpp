// Drives the plug-ins in-process through the SDK stand-in, as the stand-in host does.
#include "bench/PluginTiming.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "bench/RoundTiming.h"
#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/InstallMemoryPool.h"
#include "framlith/frame/SelfPruningMemoryPool.h"
#include "host/ReadSession.h"
#include "host/WriteSession.h"
#include "tests/support/TempDir.h"
#include "framlith/mediafile/OutputCodecTable.h"

namespace framlithbench {
namespace {

// What the plug-ins install on their first use, made anew: no block to reuse.
void installFreshPool() {
    Tolvane::ImageFrame::setMemoryPool(std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(3));
}

void require(const std::vector<std::string>& errors) {
    if (!errors.empty()) throw std::runtime_error("plug-in failed: " + errors.front());
}

struct FirstAndWarm {
    double first;
    double warm;
};

template <typename Run>
FirstAndWarm timeFirstAndWarm(int rounds, const Run& run) {
    std::vector<double> first, warm;
    for (int round = 0; round < rounds; ++round) {
        installFreshPool();
        first.push_back(secondsOf(run));
    }
    run();
    for (int round = 0; round < rounds; ++round) warm.push_back(secondsOf(run));
    return {median(first), median(warm)};
}

// The floor a reader could reach: the file's bytes read into memory, then one copy of a float
// frame of the picture's size, both into warm buffers.
double readAndCopySeconds(int rounds, const std::string& path, const cv::Mat& picture) {
    std::vector<char> bytes(std::filesystem::file_size(path));
    cv::Mat copy(picture.size(), picture.type(), cv::Scalar::all(0.0));
    const auto run = [&] {
        std::ifstream file(path, std::ios::binary);
        file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::memcpy(copy.data, picture.data, picture.total() * picture.elemSize());
    };
    run();
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) times.push_back(secondsOf(run));
    return median(times);
}

}  // namespace

void printPluginTimes(int width, int height, int rounds, int threads) {
    Framlith::installMemoryPool();
    cv::Mat picture(height, width, CV_32FC4);
    cv::RNG(11).fill(picture, cv::RNG::UNIFORM, 0.0, 1.0);
    // A folder of the run's own: a fixed name in a shared folder could be another user's.
    const testsupport::TempDir folder;
    const std::string path = folder.file("frame.kqx");

    std::printf("\nWhole plug-ins, %d x %d, ms per frame (median of %d; reader rows from %d threads)\n\n", width,
                height, rounds, threads);
    std::printf("| codec | writer, first frame | writer, warm | reader, first frame | reader, warm | "
                "file read + memcpy | reader warm / (read + memcpy) | reader first / warm |\n");
    std::printf("|---|--:|--:|--:|--:|--:|--:|--:|\n");
    const char* const* names = Framlith::outputCodecNames();
    for (std::size_t codec = 0; codec < Framlith::outputCodecTable().size(); ++codec) {
        kqxhost::WriteOptions writeOptions;
        writeOptions.codec = std::to_string(codec);
        const FirstAndWarm writer = timeFirstAndWarm(rounds, [&] {
            require(kqxhost::writeFile(picture, path, writeOptions).errors);
        });
        kqxhost::ReadOptions readOptions;
        readOptions.threads = threads;
        const FirstAndWarm reader = timeFirstAndWarm(rounds, [&] {
            require(kqxhost::readFile(path, readOptions).errors);
        });
        const double floor = readAndCopySeconds(rounds, path, picture);
        std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |\n", names[codec], writer.first * 1e3,
                    writer.warm * 1e3, reader.first * 1e3, reader.warm * 1e3, floor * 1e3, reader.warm / floor,
                    reader.first / reader.warm);
        std::fflush(stdout);
    }
}

}  // namespace framlithbench
