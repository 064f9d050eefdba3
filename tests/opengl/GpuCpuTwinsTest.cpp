#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/decode/ImageToFullFrame.h"
#include "convert/decode/ImageYCbCr42xToRGB.h"
#include "convert/encode/ImageRGBtoYCbCr42x.h"
#include "convert/encode/ImageToPackedFrame.h"
#include "flow/ImageColourspace.h"
#include "opengl/TextureColourspace.h"
#include "opengl/TextureRGBtoYCbCr42x.h"
#include "opengl/TextureToFullFrame.h"
#include "opengl/TextureToPackedFrame.h"
#include "opengl/TextureYCbCr42xToRGB.h"
#include "tests/opengl/support/TwinComparison.h"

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

struct TwinRow {
    const Family* family;
    FrameFormat source;
    FrameFormat destination;
    // Largest difference allowed, in the output's units (codes, or float values).
    double tolerance;
};

void PrintTo(const TwinRow& row, std::ostream* os) {
    *os << row.family->name << " " << toString(row.source) << " to " << toString(row.destination);
}

// Tolerances, and why:
// - Channel order moves bytes: exact.
// - Packing uses the CPU's exact rounding (see the shaders' quantise): exact at 12 bits.
// - 8-bit results: the GPU stores the nearest code where the CPU truncates top bits or rounds half
//   up, and the YCbCr shaders keep their rounded coefficients and 1/512 chroma offsets: within 1.
// - "9QX-422" encoding: float arithmetic against the CPU's double: within 1 at 10 bits.
// - "YUYV-422" decoding to U15plus1 and float: the 1/512 chroma offset moves blue by up to
//   1.772 / 512 = 0.0035 of full scale (113 codes of 32768).
// - "9QX-422" decoding: coefficients 0.344136 / 0.714136 against 0.34414 / 0.71414: within 1 code
//   at 16 bits, 1e-5 as float.
// - Unpacking to 16 bits and float: float division against double: within 1 code, 1e-6.
std::vector<TwinRow> twinRows() {
    using F = FrameFormat;
    std::vector<TwinRow> rows;
    const auto add = [&rows](const Family& family, const FrameFormat& source, const FrameFormat& destination,
                             double tolerance) { rows.push_back({&family, source, destination, tolerance}); };
    // clang-format off
    for (const auto& [source, destination] : std::vector<std::pair<F, F>>{
             {F::BGR_U8(), F::BGRA_U8()}, {F::BGR_U8(), F::RGBA_U8()}, {F::RGB_U8(), F::BGRA_U8()},
             {F::RGB_U8(), F::RGBA_U8()}, {F::BGRA_U8(), F::BGR_U8()}, {F::BGRA_U8(), F::RGB_U8()},
             {F::RGBA_U8(), F::BGR_U8()}, {F::RGBA_U8(), F::RGB_U8()}})
        add(channelOrder, source, destination, 0);

    for (const auto& source : {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()}) {
        add(encoding, source, F::YUYV_422(), 1);
        add(encoding, source, F::YCbCr422_U10(), 1);
    }

    add(decoding, F::YUYV_422(),     F::ARGB_U8(),       1);
    add(decoding, F::YUYV_422(),     F::ARGB_U15plus1(), 114);
    add(decoding, F::YUYV_422(),     F::BGRA_U8(),       1);
    add(decoding, F::YUYV_422(),     F::BGRA_F32(),      0.0035);
    add(decoding, F::YUYV_422(),     F::RGBA_U8(),       1);
    add(decoding, F::YCbCr422_U10(), F::ARGB_U8(),       1);
    add(decoding, F::YCbCr422_U10(), F::ARGB_U15plus1(), 1);
    add(decoding, F::YCbCr422_U10(), F::BGRA_U16(),      1);
    add(decoding, F::YCbCr422_U10(), F::BGRA_F32(),      1e-5);
    add(decoding, F::YCbCr422_U10(), F::BGRA_U8(),       1);
    add(decoding, F::YCbCr422_U10(), F::RGBA_U8(),       1);

    const auto unpackingTolerance = [](const F& destination) {
        return destination.channelType == Tolvane::ChannelType::F32 ? 1e-6 : 1.0;
    };
    for (const auto& source : {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()}) {
        const bool smpte = source.channelFormat.find("SMPTE") != std::string::npos;
        for (const auto& destination : {F::ARGB_U8(), F::ARGB_U15plus1(), F::BGRA_U8(), F::BGRA_U16(), F::BGRA_F32(),
                                        F::RGBA_U8()})
            if (smpte || destination != F::BGRA_U16())
                add(unpacking, source, destination, unpackingTolerance(destination));
    }

    for (const auto& destination : {F::RGB_DPX_PACKED(), F::BGR_DPX_PACKED(), F::RGB_SMPTE_2110(), F::BGR_SMPTE_2110()})
        for (const auto& source : {F::ARGB_U8(), F::ARGB_U15plus1(), F::RGBA_U8(), F::BGRA_U8(), F::BGRA_F32()})
            add(packing, source, destination, 0);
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

TEST_P(GpuCpuTwins, GpuMatchesCpuWithinTheStatedTolerance) {
    const auto& row = GetParam();
    const auto& family = *row.family;
    auto cpu = cpuReference(family, row);
    ASSERT_NE(cpu, nullptr) << "the CPU twin does not convert this pair";
    auto gpu = family.gpu(row.destination);
    // 26 pixels leave the last texel of a row partly used in every layout; 2 pixels is the least.
    const struct {
        int rows, cols;
    } sizes[] = {{4, 26}, {1, 2}};
    std::uint64_t seed = 11;
    for (const auto& size : sizes) {
        const auto result =
            testsupport::compareTwins(row.source, *cpu, *gpu, size.rows, size.cols, seed++, family.specials);
        EXPECT_LE(result.worstDifference, row.tolerance)
            << size.rows << "x" << size.cols << ", worst at " << result.worstPlace;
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
