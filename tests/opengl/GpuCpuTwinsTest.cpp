#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/convert/decode/ImageToFullFrame.h"
#include "framlith/convert/decode/ImageYCbCr42xToRGB.h"
#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"
#include "framlith/convert/encode/ImageToPackedFrame.h"
#include "framlith/flow/ImageColourspace.h"
#include "framlith/opengl/TextureColourspace.h"
#include "framlith/opengl/TextureRGBtoYCbCr42x.h"
#include "framlith/opengl/TextureToFullFrame.h"
#include "framlith/opengl/TextureToPackedFrame.h"
#include "framlith/opengl/TextureYCbCr42xToRGB.h"
#include "tests/opengl/support/EightBitChromaReference.h"
#include "tests/opengl/support/TwinComparison.h"
#include "tests/opengl/support/YuyvEncodingReference.h"

namespace {

using Tolvane::FrameFormat;
using testsupport::FloatSpecials;

// A conversion family: its CPU processor, its GPU processor and whether the CPU table has a pair.
struct Family {
    const char* name;
    std::function<std::unique_ptr<IImageProcessor>(const FrameFormat&)> cpu;
    std::function<std::unique_ptr<ITextureProcessor>(const FrameFormat&)> gpu;
    std::function<bool(const FrameFormat& source, const FrameFormat& destination)> cpuHasPair;
    // NaN has no defined result in the YCbCr arithmetic on either side.
    FloatSpecials specials;
};

template <typename Cpu, typename Gpu>
Family family(const char* name, FloatSpecials specials) {
    return {name, [](const FrameFormat& output) { return std::make_unique<Cpu>(output); },
            [](const FrameFormat& output) { return std::make_unique<Gpu>(output); },
            [](const FrameFormat& source, const FrameFormat& destination) {
                return Cpu::table().count({destination, source}) != 0;
            },
            specials};
}

const Family channelOrder{"ChannelOrder",
                          [](const FrameFormat& output) { return std::make_unique<Framlith::ImageColourspace>(output); },
                          [](const FrameFormat& output) { return std::make_unique<Framlith::TextureColourspace>(output); },
                          [](const FrameFormat&, const FrameFormat&) { return true; }, FloatSpecials::None};
const Family encoding =
    family<Framlith::ImageRGBtoYCbCr42x, Framlith::TextureRGBtoYCbCr42x>("YCbCrEncoding", FloatSpecials::OutOfRange);
const Family decoding =
    family<Framlith::ImageYCbCr42xToRGB, Framlith::TextureYCbCr42xToRGB>("YCbCrDecoding", FloatSpecials::None);
const Family unpacking = family<Framlith::ImageToFullFrame, Framlith::TextureToFullFrame>("Unpacking", FloatSpecials::None);
const Family packing = family<Framlith::ImageToPackedFrame, Framlith::TextureToPackedFrame>("Packing", FloatSpecials::All);

// Largest difference allowed for each colour channel of a full output, in its units (codes, or
// float values); the samples of a packed output all take the one limit.
struct Limits {
    double red, green, blue, alpha;
};

constexpr Limits exact{0, 0, 0, 0};
constexpr Limits each(double limit) { return {limit, limit, limit, limit}; }

double limitOf(const Limits& limits, const FrameFormat& destination, std::size_t sample) {
    if (Tolvane::isPackedFrameFormat(destination))
        return limits.red;
    switch (destination.channelFormat.at(sample)) {
    case 'R':
        return limits.red;
    case 'G':
        return limits.green;
    case 'B':
        return limits.blue;
    default:
        return limits.alpha;
    }
}

// A model of the GPU arithmetic to measure its output against instead of the CPU twin's.
using Reference = cv::Mat (*)(Tolvane::IImageFrame& input, const FrameFormat& destination);

struct TwinRow {
    const Family* family;
    FrameFormat source;
    FrameFormat destination;
    Limits limits;
    Reference reference = nullptr;
};

void PrintTo(const TwinRow& row, std::ostream* os) {
    *os << row.family->name << " " << toString(row.source) << " to " << toString(row.destination);
}

// Limits, and why (measured over the test frames first; each limit is the smallest that holds):
// - Channel order moves bytes; packing and "9QX-422" encoding quantise with the CPU's exact
//   rounding (the shaders' quantise); unpacking to U15plus1 and float divides as the CPU does:
//   exact.
// - "YUYV-422" encoding and the decoders of 8-bit chroma are measured against the GPU arithmetic
//   itself (the encoder's rounded chroma coefficients, see yuyvEncodingReference; the decoders'
//   1/512 chroma offset and six-place green coefficients, see eightBitChromaReference), unrounded:
//   the GPU stores the nearest code (within half a code) and computes in float.
// - "9QX-422" decoding: coefficients 0.344136 / 0.714136 against the CPU's 0.34414 / 0.71414 move
//   green only: within 1 code at 16 bits, 5e-6 as float; red and blue are exact at 16 bits and
//   differ by float rounding as float.
// - Unpacking to 8 and 16 bits: the GPU stores the nearest code where the CPU truncates or rounds
//   half up: within 1 code.
std::vector<TwinRow> twinRows() {
    using F = FrameFormat;
    std::vector<TwinRow> rows;
    const auto add = [&rows](const Family& family, const FrameFormat& source, const FrameFormat& destination,
                             Limits limits, Reference reference = nullptr) {
        rows.push_back({&family, source, destination, limits, reference});
    };
    const Reference chroma8 = testsupport::eightBitChromaReference;
    const Reference yuyvEncoder = testsupport::yuyvEncodingReference;
    // Half a code, and what float arithmetic adds: a few units in the last place.
    const Limits nearestCode8 = each(0.5 + 1e-4);
    const Limits nearestCode15 = each(0.5 + 0.01);
    const Limits floatUnits = each(3e-7);
    // clang-format off
    for (const auto& [source, destination] : std::vector<std::pair<F, F>>{
             {F::BGR_U8(), F::BGRA_U8()}, {F::BGR_U8(), F::RGBA_U8()}, {F::RGB_U8(), F::BGRA_U8()},
             {F::RGB_U8(), F::RGBA_U8()}, {F::BGRA_U8(), F::BGR_U8()}, {F::BGRA_U8(), F::RGB_U8()},
             {F::RGBA_U8(), F::BGR_U8()}, {F::RGBA_U8(), F::RGB_U8()}})
        add(channelOrder, source, destination, exact);

    for (const auto& source : {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()}) {
        add(encoding, source, F::YUYV_422(), nearestCode8, yuyvEncoder);
        add(encoding, source, F::YCbCr422_U10(), exact);
    }

    add(decoding, F::YUYV_422(),     F::ARGB_U8(),       nearestCode8, chroma8);
    add(decoding, F::YUYV_422(),     F::ARGB_U15plus1(), nearestCode15, chroma8);
    add(decoding, F::YUYV_422(),     F::BGRA_U8(),       nearestCode8, chroma8);
    add(decoding, F::YUYV_422(),     F::BGRA_F32(),      floatUnits, chroma8);
    add(decoding, F::YUYV_422(),     F::RGBA_U8(),       nearestCode8, chroma8);
    add(decoding, F::YCbCr422_U10(), F::ARGB_U8(),       nearestCode8, chroma8);
    add(decoding, F::YCbCr422_U10(), F::ARGB_U15plus1(), {0, 1, 0, 0});
    add(decoding, F::YCbCr422_U10(), F::BGRA_U16(),      {0, 1, 0, 0});
    add(decoding, F::YCbCr422_U10(), F::BGRA_F32(),      {3e-7, 5e-6, 3e-7, 0});
    add(decoding, F::YCbCr422_U10(), F::BGRA_U8(),       nearestCode8, chroma8);
    add(decoding, F::YCbCr422_U10(), F::RGBA_U8(),       nearestCode8, chroma8);

    for (const auto& source : {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()}) {
        const bool smpte = source.channelFormat.find("SMPTE") != std::string::npos;
        for (const auto& destination : {F::ARGB_U8(), F::ARGB_U15plus1(), F::BGRA_U8(), F::BGRA_U16(), F::BGRA_F32(),
                                        F::RGBA_U8()}) {
            const bool dividesAsTheCpu = destination == F::ARGB_U15plus1() || destination == F::BGRA_F32();
            if (smpte || destination != F::BGRA_U16())
                add(unpacking, source, destination, dividesAsTheCpu ? exact : each(1));
        }
    }

    for (const auto& destination : {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()})
        for (const auto& source : {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()})
            add(packing, source, destination, exact);
    // clang-format on
    return rows;
}

class GpuCpuTwins : public testsupport::GlImageTest, public ::testing::WithParamInterface<TwinRow> {};

// The GPU twins take and make RGBA/U8, which the CPU tables mostly leave out; the CPU reference for
// such a pair goes through BGRA/U8 with the channel-order step before or after the CPU twin.
class ThroughBgra : public IImageProcessor {
public:
    ThroughBgra(std::unique_ptr<IImageProcessor> before, std::unique_ptr<IImageProcessor> twin,
                std::unique_ptr<IImageProcessor> after)
        : before_(std::move(before)), twin_(std::move(twin)), after_(std::move(after)) {}
    std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) override {
        if (before_)
            frame = before_->onNewImage(std::move(frame));
        frame = twin_->onNewImage(std::move(frame));
        return after_ ? after_->onNewImage(std::move(frame)) : std::move(frame);
    }

private:
    std::unique_ptr<IImageProcessor> before_, twin_, after_;
};

std::unique_ptr<IImageProcessor> cpuReference(const Family& family, const TwinRow& row) {
    const auto rgba = FrameFormat::RGBA_U8();
    const auto bgra = FrameFormat::BGRA_U8();
    if (family.cpuHasPair(row.source, row.destination))
        return family.cpu(row.destination);
    if (row.source == rgba && family.cpuHasPair(bgra, row.destination))
        return std::make_unique<ThroughBgra>(std::make_unique<Framlith::ImageColourspace>(bgra),
                                             family.cpu(row.destination), nullptr);
    if (row.destination == rgba && family.cpuHasPair(row.source, bgra))
        return std::make_unique<ThroughBgra>(nullptr, family.cpu(bgra),
                                             std::make_unique<Framlith::ImageColourspace>(rgba));
    return nullptr;
}

TEST_P(GpuCpuTwins, GpuMatchesItsExpectedOutputWithinTheStatedLimits) {
    const auto& row = GetParam();
    const auto& family = *row.family;
    std::unique_ptr<IImageProcessor> cpu;
    testsupport::ExpectedOutput expected;
    if (row.reference != nullptr) {
        expected = [&row](Tolvane::IImageFrame& input) { return row.reference(input, row.destination); };
    } else {
        cpu = cpuReference(family, row);
        ASSERT_NE(cpu, nullptr) << "the CPU twin does not convert this pair";
        expected = testsupport::cpuOutputOf(*cpu, row.destination);
    }
    auto gpu = family.gpu(row.destination);
    // 26 pixels leave the last texel of a row partly used in every layout; 2 pixels is the least.
    const struct {
        int rows, cols;
    } sizes[] = {{4, 26}, {1, 2}};
    std::uint64_t seed = 11;
    for (const auto& size : sizes) {
        const auto result = testsupport::compareTwins(row.source, row.destination, expected, *gpu, size.rows,
                                                      size.cols, seed++, family.specials);
        ASSERT_FALSE(result.worstDifference.empty());
        for (std::size_t sample = 0; sample < result.worstDifference.size(); ++sample) {
            EXPECT_LE(result.worstDifference[sample], limitOf(row.limits, row.destination, sample))
                << size.rows << "x" << size.cols << ", sample " << sample << ", worst at " << result.worstPlace[sample];
        }
    }
}

std::string rowName(const ::testing::TestParamInfo<TwinRow>& info) {
    std::string name = std::string(info.param.family->name) + "_" + toString(info.param.source) + "_to_" +
                       toString(info.param.destination);
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryTextureTableRow, GpuCpuTwins, ::testing::ValuesIn(twinRows()), rowName);

}  // namespace
