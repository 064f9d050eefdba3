// Each conversion at 3840 x 2160 through Framlith's Encoder (or its one filter), beside a general-purpose peer doing
// the same job and a memcpy of the same bytes, on one thread and on all: rounds alternate between
// the three so that the machine's load falls on all of them alike; each figure is a median.
//
// "x mc" is Framlith's time over a memcpy of (input + output bytes) / 2 at the same thread count:
// 1.0 is the memory-bandwidth limit. "ratio" is Framlith's throughput over the peer's.
//
// Usage: framlith_bench_peers [--rounds N] [--no-table] [--no-plugins] [--only TEXT] [--baseline]
// --baseline holds Framlith to its baseline (SSE2) kernels on an AVX2 machine.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "bench/NoiseFrames.h"
#include "bench/PluginTiming.h"
#include "bench/RoundTiming.h"
#include "bench/peers/Peer.h"
#include "framlith/encoder/Encoder.h"
#include "framlith/encoder/Filters.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "framlith/frame/CpuFeatures.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/InstallMemoryPool.h"

namespace framlithbench {
namespace {

using Tolvane::FrameFormat;

// Every conversion, peer, memcpy stripe and megapixel rate uses this one frame size.
constexpr int width = 3840;
constexpr int height = 2160;

// One row of the printed table: a conversion, the sources it may start from, its destination, and
// the peer it is measured against.
struct Conversion {
    const char* name;
    // The first source that the Encoder converts to the destination is measured.
    std::vector<FrameFormat> sources;
    FrameFormat destination;
    const char* peerName;
    PeerFactory peer;  // null: no peer
    // Where the Encoder has no path between the formats, the one filter that converts them.
    Framlith::FilterFactory filter = nullptr;
};

// Rows come back in printed order. A null peer prints dashes in the peer columns, and a filter
// stands in where the Encoder has no path.
std::vector<Conversion> conversions() {
    using F = FrameFormat;
    const char* const dpxLoop = "plain loop, 10-bit DPX";
    // Factories used as the lone filter for the DPX-packed rows, which the Encoder cannot serve.
    const Framlith::FilterFactory toFull = Framlith::ConvertToFullFrame::create;
    const Framlith::FilterFactory toPacked = Framlith::ConvertToPackedFrame::create;
    // clang-format off
    return {
        {"float BGRA -> 9QX-422",        {F::BGRA_F32()},     F::YCbCr422_U10(),   "libswscale GBRAPF32 -> YUV422P10", swscaleFloatToYuv422p10},
        {"float BGRA -> YUYV",           {F::BGRA_F32()},     F::YUYV_422(),       "libswscale GBRAPF32 -> YUYV422",   swscaleFloatToYuyv},
        {"float BGR -> 9QX-422",         {F::BGR_F32()},      F::YCbCr422_U10(),   "libswscale GBRPF32 -> YUV422P10",  swscaleFloatRgbToYuv422p10},
        {"float BGR -> YUYV",            {F::BGR_F32()},      F::YUYV_422(),       "libswscale GBRPF32 -> YUYV422",    swscaleFloatRgbToYuyv},
        {"9QX-422 -> float BGRA",        {F::YCbCr422_U10()}, F::BGRA_F32(),       "libswscale YUV422P10 -> float",    swscaleYuv422p10ToFloat},
        {"YUYV -> float BGRA",           {F::YUYV_422()},     F::BGRA_F32(),       "libswscale YUYV422 -> float",      swscaleYuyvToFloat},
        {"float BGRA -> 9QX-420",        {F::BGRA_F32()},     F::YCbCr420_U8(),    "libswscale GBRAPF32 -> YUV420P",   swscaleFloatToYuv420p},
        {"float BGR -> 9QX-420",         {F::BGR_F32()},      F::YCbCr420_U8(),    "libswscale GBRPF32 -> YUV420P",    swscaleFloatRgbToYuv420p},
        {"9QX-420 -> float BGRA",        {F::YCbCr420_U8()},  F::BGRA_F32(),       "libswscale YUV420P -> float",      swscaleYuv420pToFloat},
        {"DPX 10-bit -> float BGRA",     {F::RGB_DPX_FILLED()}, F::BGRA_F32(),     dpxLoop,                            dpxUnpackLoop},
        {"ST 2110 12-bit -> float BGRA", {F::RGB_SMPTE_2110()}, F::BGRA_F32(),     dpxLoop,                            dpxUnpackLoop},
        {"float BGRA -> DPX 10-bit",     {F::BGRA_F32()},     F::RGB_DPX_FILLED(), dpxLoop,                            dpxPackLoop},
        {"float BGRA -> ST 2110 12-bit", {F::BGRA_F32()},     F::RGB_SMPTE_2110(), dpxLoop,                            dpxPackLoop},
        {"float BGR -> DPX 10-bit",      {F::BGR_F32()},      F::RGB_DPX_FILLED(), "-",                                nullptr},
        {"float BGR -> ST 2110 12-bit",  {F::BGR_F32()},      F::RGB_SMPTE_2110(), "-",                                nullptr},
        {"16-bit BGR -> DPX 10-bit",     {F::BGR_U16()},      F::RGB_DPX_FILLED(), "-",                                nullptr},
        {"16-bit BGR -> ST 2110 12-bit", {F::BGR_U16()},      F::RGB_SMPTE_2110(), "-",                                nullptr},
        {"DPX 10-bit -> 16-bit BGRA",    {F::RGB_DPX_FILLED()}, F::BGRA_U16(),     "-",                                nullptr},
        {"ST 2110 12-bit -> 16-bit BGRA", {F::RGB_SMPTE_2110()}, F::BGRA_U16(),    "-",                                nullptr},
        {"16-bit BGRA -> DPX 10-bit",    {F::BGRA_U16()},     F::RGB_DPX_FILLED(), "-",                                nullptr},
        {"16-bit BGRA -> ST 2110 12-bit", {F::BGRA_U16()},    F::RGB_SMPTE_2110(), "-",                                nullptr},
        // The Encoder leads to no DPX-packed frame and from one only to 8- and 12-bit ones.
        {"DPX 12-bit packed -> float BGRA",  {F::RGB_DPX_PACKED()}, F::BGRA_F32(),   "-",                            nullptr, toFull},
        {"DPX 12-bit packed -> 16-bit BGRA", {F::RGB_DPX_PACKED()}, F::BGRA_U16(),   "-",                            nullptr, toFull},
        {"float BGRA -> DPX 12-bit packed",  {F::BGRA_F32()},   F::RGB_DPX_PACKED(), "-",                            nullptr, toPacked},
        {"16-bit BGRA -> DPX 12-bit packed", {F::BGRA_U16()},   F::RGB_DPX_PACKED(), "-",                            nullptr, toPacked},
        {"RGBA 8-bit -> YCoCg-DXT5",     {F::RGBA_U8()},      F::YCoCg_DXT5(),     "stb_dxt YCoCg-DXT5",               stbYCoCgDxt5},
        // Without a direct RGBA row the Encoder takes RGB and reorders it to RGBA first.
        {"RGBA 8-bit -> DXT1",           {F::RGBA_U8(), F::RGB_U8()}, F::RGB_DXT1(), "stb_dxt DXT1",                   stbDxt1},
        {"YCoCg-DXT5 -> float BGRA",     {F::YCoCg_DXT5()},   F::BGRA_F32(),       "-",                                nullptr},
        {"float BGRA -> BGRA 8-bit",     {F::BGRA_F32()},     F::BGRA_U8(),        "-",                                nullptr},
        {"ST 2110 12-bit -> RGB 8-bit",  {F::RGB_SMPTE_2110()}, F::RGB_U8(),       "-",                                nullptr},
    };
    // clang-format on
}

// Only image frames are measured, and dynamic_cast to a reference throws std::bad_cast for any
// other frame. For example, 3840 x 2160 elements of 16 bytes give 132,710,400 bytes.
std::uint64_t bytesOf(Tolvane::IFrame& frame) {
    const cv::Mat& image = dynamic_cast<Tolvane::IImageFrame&>(frame).image();
    return static_cast<std::uint64_t>(image.total() * image.elemSize());
}

// Packed formats get random bytes and full formats random samples in their range, through the two
// fillNoise overloads.
std::unique_ptr<Tolvane::IImageFrame> noiseFrame(const FrameFormat& format) {
    if (Tolvane::isPackedFrameFormat(format)) {
        auto frame = std::make_unique<Tolvane::PackedFrame>(format, height, width);
        fillNoise(*frame);
        return frame;
    }
    auto frame = std::make_unique<Tolvane::FullFrame>(format, height, width);
    fillNoise(*frame);
    return frame;
}

// One Encoder (or the conversion's lone filter) kept running over a noise frame; each run converts a
// fresh copy of it.
class EncoderRun {
public:
    // measure only receives a source chosen by firstConvertedSource, so either the Encoder accepts
    // it or the row carries a filter for this branch.
    EncoderRun(const Conversion& conversion, const FrameFormat& source) : input_(noiseFrame(source)) {
        if (canEncode(source, conversion.destination)) {
            auto encoder = std::make_unique<Framlith::Encoder>(source, conversion.destination);
            control_ = encoder.get();
            converter_ = std::move(encoder);
        } else {
            converter_ = conversion.filter(conversion.destination);
            // A lone filter is started and stopped through the same object, found by dynamic_cast
            // to IFrameControl.
            control_ = dynamic_cast<IFrameControl*>(converter_.get());
        }
        // The sink is connected before start, so each converted frame lands in sink_, where
        // seconds() takes it.
        converter_->connect(&sink_);
        control_->start();
    }
    EncoderRun(const EncoderRun&) = delete;
    EncoderRun& operator=(const EncoderRun&) = delete;
    // Pairs with the start in the constructor.
    ~EncoderRun() { control_->stop(); }

    // Builds and discards an Encoder; a constructor that throws marks a pair it has no path for.
    static bool canEncode(const FrameFormat& source, const FrameFormat& destination) {
        try {
            Framlith::Encoder(source, destination);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The copy is made before the clock starts and the output freed after it stops.
    double seconds() {
        std::unique_ptr<Tolvane::IFrame> copy = input_->clone();
        std::unique_ptr<Tolvane::IFrame> output;
        const double elapsed = secondsOf([&] {
            converter_->onNewFrame(std::move(copy));
            // Taking the output inside the timed call means the time runs until the frame has
            // reached the sink.
            output = sink_.takeFrame();
        });
        // Set on every run. measure reads it after the warm-up run to size the memcpy.
        outputBytes_ = bytesOf(*output);
        return elapsed;
    }
    std::uint64_t inputBytes() const { return bytesOf(*input_); }
    std::uint64_t outputBytes() const { return outputBytes_; }

private:
    std::unique_ptr<IFrameFilter> converter_;
    // Points into converter_, either the Encoder itself or the filter, and owns nothing.
    IFrameControl* control_ = nullptr;
    FrameSinkDestination sink_;
    std::unique_ptr<Tolvane::IImageFrame> input_;
    std::uint64_t outputBytes_ = 0;
};

// A memcpy of `size` bytes in row stripes over OpenCV's threads, both buffers touched beforehand.
class MemcpyRun {
public:
    // from_ is filled with 1s and to_ with 0s, so the pages of both buffers are touched before any
    // timing.
    explicit MemcpyRun(std::uint64_t size) : from_(size, 1), to_(size, 0) {}
    double seconds() {
        // The buffer is split into height equal rows; for example, 82,944,000 bytes / 2160 gives
        // stripes of 38,400 bytes.
        const std::size_t stripe = from_.size() / height;
        return secondsOf([&] {
            // Each worker copies the bytes of its own range of rows, [first, end), so the copy
            // uses the same threads as the conversion.
            forRowStripes(height, [&](int first, int end) {
                std::memcpy(to_.data() + first * stripe, from_.data() + first * stripe, (end - first) * stripe);
            });
        });
    }

private:
    std::vector<std::uint8_t> from_;
    std::vector<std::uint8_t> to_;
};

// Prefers the first source the Encoder accepts. For RGBA 8-bit -> DXT1, if RGBA_U8 has no direct
// path, RGB_U8 is measured. If no source works, a row with a filter uses its first source;
// otherwise the row has no path.
std::optional<FrameFormat> firstConvertedSource(const Conversion& conversion) {
    for (const FrameFormat& source : conversion.sources) {
        if (EncoderRun::canEncode(source, conversion.destination)) return source;
    }
    if (conversion.filter) return conversion.sources.front();
    return std::nullopt;
}

// For example, 8,294,400 pixels in 0.01 s give 829.44 MP/s. A zero time reports 0 rather than
// dividing by it.
double megapixelsPerSecond(double seconds) { return seconds > 0.0 ? width * height / seconds / 1e6 : 0.0; }

// Builds the three runs at one thread count and warms each up once, then alternates timed rounds
// and prints one markdown table row of medians.
void measure(const Conversion& conversion, const FrameFormat& source, int threads, int rounds) {
    // Set first, so the Encoder, the filter and the memcpy stripes all run on this many threads;
    // the peer also receives the count.
    cv::setNumThreads(threads);
    EncoderRun framlith(conversion, source);
    PeerRun peer = conversion.peer ? conversion.peer(PeerSize{width, height, threads}) : PeerRun();
    // This warm-up must come before MemcpyRun is built, because it is what sets outputBytes.
    framlith.seconds();
    if (peer) peer();
    // For example, 132,710,400 input bytes and 33,177,600 output bytes give a memcpy of 82,944,000
    // bytes.
    MemcpyRun copy((framlith.inputBytes() + framlith.outputBytes()) / 2);
    copy.seconds();

    std::vector<double> framlithTimes, peerTimes, copyTimes;
    // Running the three in turn within each round spreads any change in machine load across all of
    // them.
    for (int round = 0; round < rounds; ++round) {
        framlithTimes.push_back(framlith.seconds());
        if (peer) peerTimes.push_back(secondsOf(peer));
        copyTimes.push_back(copy.seconds());
    }
    const double framlithRate = megapixelsPerSecond(median(framlithTimes));
    // For example, 0.02 s against a 0.01 s memcpy gives 2.0: twice the time at the bandwidth
    // limit.
    const double timesMemcpy = median(framlithTimes) / median(copyTimes);
    std::string name = conversion.name;
    // The source is only named when a fallback source was measured instead of the row's first.
    if (source != conversion.sources.front()) name += " (from " + toString(source) + ")";
    if (peer) {
        const double peerRate = megapixelsPerSecond(median(peerTimes));
        // ratio is Framlith's MP/s over the peer's, so above 1 means Framlith is faster.
        std::printf("| %s | %d | %.0f | %.1f | %s | %.0f | %.2f |\n", name.c_str(), threads, framlithRate, timesMemcpy,
                    conversion.peerName, peerRate, framlithRate / peerRate);
    } else {
        std::printf("| %s | %d | %.0f | %.1f | - | - | - |\n", name.c_str(), threads, framlithRate, timesMemcpy);
    }
    // Flushed so that each row appears as soon as it is measured, even when output goes through a
    // pipe.
    std::fflush(stdout);
}

struct Options {
    int rounds = 5;
    bool table = true;
    bool plugins = true;
    std::string only;  // measure only the conversions whose name contains this
    bool baseline = false;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A flag given without its value falls through to the else branch and throws the usage
        // message.
        if (argument == "--rounds" && i + 1 < argc) {
            // The value is at least one round: both "0" and a non-number, which atoi reads as 0,
            // become 1.
            options.rounds = std::max(1, std::atoi(argv[++i]));
        } else if (argument == "--no-table") {
            options.table = false;
        } else if (argument == "--no-plugins") {
            options.plugins = false;
        } else if (argument == "--only" && i + 1 < argc) {
            options.only = argv[++i];
        } else if (argument == "--baseline") {
            options.baseline = true;
        } else {
            // main catches this, prints the message and returns 1.
            throw std::runtime_error(
                "usage: framlith_bench_peers [--rounds N] [--no-table] [--no-plugins] [--only TEXT] [--baseline]");
        }
    }
    return options;
}

void printConversionTable(int rounds, int allThreads, const std::string& only) {
    std::printf("%d x %d, median of %d alternating rounds; all threads = %d\n\n", width, height, rounds, allThreads);
    std::printf("| conversion | threads | Framlith MP/s | x mc | peer | peer MP/s | ratio |\n");
    std::printf("|---|--:|--:|--:|---|--:|--:|\n");
    for (const Conversion& conversion : conversions()) {
        // An empty filter matches every name, because find of an empty string returns 0.
        if (std::string(conversion.name).find(only) == std::string::npos) continue;
        const std::optional<FrameFormat> source = firstConvertedSource(conversion);
        if (!source) {
            // A row with no usable source is still printed, so it does not silently drop out of
            // the table.
            std::printf("| %s | - | no conversion path | | | | |\n", conversion.name);
            continue;
        }
        // Measures at one thread and at all threads; on a one-thread machine the row is measured
        // twice.
        for (int threads : {1, allThreads}) measure(conversion, *source, threads, rounds);
    }
    // measure leaves its last count in place, so the default is restored before the plug-in
    // timings.
    cv::setNumThreads(allThreads);
}

int run(const Options& options) {
    // Called before anything is measured, so the printed kernel line and every run use the same
    // kernels.
    if (options.baseline) Framlith::holdToBaselineKernels();
    std::printf("Framlith kernels: %s\n", Framlith::hasAvx2() ? "AVX2" : "baseline");
    // One pool is installed for the whole run and shared by the table and the plug-in timings.
    Framlith::installMemoryPool();
    // Read before any measure changes it, so this is OpenCV's default count.
    const int allThreads = cv::getNumThreads();
    if (options.table) printConversionTable(options.rounds, allThreads, options.only);
    if (options.plugins) printPluginTimes(width, height, options.rounds, allThreads);
    return 0;
}

}  // namespace
}  // namespace framlithbench

// Returns 0 on success, or 1 with the message on stderr for a bad argument or any failing
// measurement.
int main(int argc, char** argv) {
    try {
        return framlithbench::run(framlithbench::parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
