/*
 * Tests the colourspace step, which reorders channels and adds or drops alpha. Each table row
 * converts one pixel whose R, G, B and A are distinct, so any misplaced channel shows in the
 * samples. Pairs the table lacks must name the source and then the target. The processor's
 * handling of packed, empty and equal-format frames is checked too. Two equal-format tests fix
 * ownership: pixels held by the input's own matrix are shared, while pixels in a raw pool block
 * must be copied, because that block is released once the input frame is gone.
 */
#include "framlith/flow/ImageColourspace.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "framlith/encoder/Filters.h"
#include "framlith/frame/RawFrameData.h"
#include "tests/flow/FilterProbes.h"
#include "tests/support/Presets.h"
#include "tests/support/SampleFrames.h"

using namespace Framlith;
using Tolvane::FrameFormat;
using Tolvane::FullFrame;
using F = FrameFormat;

namespace {

// Samples of one pixel laid out in the format's channel order: R, G, B, A are 10, 20, 30, 40 of
// full scale 100 (so the float formats read 0.1 ...), and a missing alpha reads as opaque.
std::vector<double> pixelIn(const FrameFormat& format) {
    const double unit = format.channelType == Tolvane::ChannelType::F32 ? 0.01 : 1.0;
    std::vector<double> values;
    for (const char channel : format.channelFormat) {
        switch (channel) {
        case 'R': values.push_back(10 * unit); break;
        case 'G': values.push_back(20 * unit); break;
        case 'B': values.push_back(30 * unit); break;
        // Any channel other than R, G and B takes 40, including the leading A of ARGB.
        default: values.push_back(40 * unit); break;
        }
    }
    return values;
}

std::vector<double> expectedPixel(const FrameFormat& source, const FrameFormat& target) {
    std::vector<double> values = pixelIn(target);
    // Only a source without alpha going to a four-channel target needs a patch: the new alpha is
    // the target's full-scale value (opaque), not 40. When both have alpha it carries over as 40;
    // when only the source has it, pixelIn(target) simply leaves it out.
    if (source.channelFormat.find('A') == std::string::npos && target.channelFormat.size() == 4)
        values[target.channelFormat.find('A')] = Tolvane::fullScaleValue(target.channelType);
    return values;
}

struct OrderCase {
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << toString(c.source) << " -> " << toString(c.target); }
    FrameFormat source;
    FrameFormat target;
};

class ColourspaceRows : public testing::TestWithParam<OrderCase> {};

// fullFrameOf builds a one-pixel frame from the samples, so each case checks a single pixel's
// channel placement.
TEST_P(ColourspaceRows, ReorderRealPixels) {
    const OrderCase& c = GetParam();
    const auto filter = ConvertColourspace::create(c.target);
    const auto result = probes::runThrough(*filter, samples::fullFrameOf(c.source, pixelIn(c.source)));
    auto& image = dynamic_cast<FullFrame&>(*result);
    EXPECT_EQ(image.format(), c.target);
    samples::expectSamplesNear(image.image(), expectedPixel(c.source, c.target), 1e-7);
}

// The fourteen rows of the table, then the appended alpha in the other depths.
INSTANTIATE_TEST_SUITE_P(Table, ColourspaceRows, testing::Values(
    OrderCase{F::RGB_U8(), F::BGR_U8()},
    OrderCase{F::RGB_U8(), F::RGBA_U8()},
    OrderCase{F::RGB_U8(), F::BGRA_U8()},
    OrderCase{F::BGR_U8(), F::RGB_U8()},
    OrderCase{F::BGR_U8(), F::RGBA_U8()},
    OrderCase{F::BGR_U8(), F::BGRA_U8()},
    OrderCase{F::RGBA_U8(), F::RGB_U8()},
    OrderCase{F::RGBA_U8(), F::BGR_U8()},
    OrderCase{F::RGBA_U8(), F::BGRA_U8()},
    OrderCase{F::BGRA_U8(), F::RGB_U8()},
    OrderCase{F::BGRA_U8(), F::BGR_U8()},
    OrderCase{F::BGRA_U8(), F::RGBA_U8()},
    OrderCase{F::ARGB_U8(), F::RGB_U8()},
    OrderCase{F::ARGB_U8(), F::BGR_U8()},
    OrderCase{F::BGR_F32(), F::BGRA_F32()},
    OrderCase{F::BGR_U16(), F::BGRA_U16()}));

// The count is tied to the first fourteen cases above, so a new row without a new case fails here.
TEST(ColourspaceTable, HoldsFourteenRows) { EXPECT_EQ(ColourspaceTable().size(), 14u); }

// The ARGB source holds A=1, R=2, G=3, B=4, so BGR must read bytes three, two and one, giving 4,
// 3, 2.
TEST(ImageColourspace, ArgbToBgrTakesBytesThreeTwoOne) {
    ImageColourspace processor(F::BGR_U8());
    const auto result = processor.convert(*samples::fullFrameOf(F::ARGB_U8(), {1, 2, 3, 4}));
    EXPECT_EQ(samples::samplesOf(result.image()), (std::vector<double>{4, 3, 2}));
}

class ColourspaceMisses : public testing::TestWithParam<OrderCase> {};

// findConverter is called on its own, without a frame; the message is built from toString of both
// formats.
TEST_P(ColourspaceMisses, NameSourceThenTarget) {
    const OrderCase& c = GetParam();
    EXPECT_EQ(testsupport::errorOf([&] { ImageColourspace::findConverter(c.source, c.target); }),
              "Colourspace conversion is not supported from " + toString(c.source) + " to " + toString(c.target));
}

// Nothing leads to ARGB, ARGB gains no alpha, and neither YCbCr nor YCoCg takes part.
INSTANTIATE_TEST_SUITE_P(Table, ColourspaceMisses, testing::Values(
    OrderCase{F::ARGB_U8(), F::RGBA_U8()},
    OrderCase{F::ARGB_U8(), F::BGRA_U8()},
    OrderCase{F::RGB_U8(), F::ARGB_U8()},
    OrderCase{F::BGRA_U8(), F::ARGB_U8()},
    OrderCase{F::CoCgAY_U8(), F::BGRA_U8()},
    OrderCase{F::BGRA_U8(), F::CoCgAY_U8()}));

// The processor keeps the source depth: RGB_U8 becomes an 8-bit four-channel image (OpenCV type
// 24, CV_8UC4), while a BGRA_F32 frame needs CV_32FC4 (29). The mismatch therefore surfaces when
// the output frame is built, not as a missing table row.
TEST(ImageColourspace, KeepsTheDepthSoAWiderTargetFailsInTheFrame) {
    ImageColourspace processor(F::BGRA_F32());
    EXPECT_EQ(testsupport::errorOf([&] { processor.convert(*samples::fullFrameOf(F::RGB_U8(), {1, 2, 3})); }),
              "Frame format RGBA_F32_BGRA needs OpenCV type 29 and is incompatible with supplied image of type 24");
}

TEST(ImageColourspace, RefusesPackedFrames) {
    ImageColourspace processor(F::RGB_U8());
    EXPECT_EQ(testsupport::errorOf([&] { processor.onNewImage(std::make_unique<Tolvane::PackedFrame>(F::YUYV_422(), 2, 2)); }),
              "Can only convert FullFrame images");
}

// Equal formats hand back the same pixel data pointer, with no copy.
TEST(ImageColourspace, EqualFormatsShareThePixels) {
    ImageColourspace processor(F::RGB_U8());
    auto frame = samples::fullFrameOf(F::RGB_U8(), {1, 2, 3});
    const uchar* pixels = frame->image().data;
    const auto result = processor.onNewImage(std::move(frame));
    EXPECT_EQ(result->image().data, pixels);
}

// Hands out heap blocks and scribbles over a block when it is released, so a frame still reading
// it sees the scribble instead of its pixels.
class ScribblingPool : public IMemoryPool {
    // The bytes live in a vector owned by the resource; data() drops const because the interface
    // returns a writable pointer.
    class Resource : public IMemoryResource {
    public:
        Resource(IMemoryPool* pool, std::uint64_t size) : pool_(pool), bytes_(size) {}
        void* data() const override { return const_cast<std::uint8_t*>(bytes_.data()); }
        std::uint64_t size() const override { return bytes_.size(); }
        IMemoryPool* pool() const override { return pool_; }
        void scribble() { std::fill(bytes_.begin(), bytes_.end(), 0xEE); }

    private:
        IMemoryPool* pool_;
        std::vector<std::uint8_t> bytes_;
    };

public:
    // Every block stays owned by the pool until the pool is destroyed, so a released block is
    // still readable memory; a stale read sees 0xEE bytes instead of crashing.
    IMemoryResource* acquire(std::uint64_t size) override {
        resources_.push_back(std::make_unique<Resource>(this, size));
        return resources_.back().get();
    }
    // Release only scribbles; the block is neither freed nor removed, so resourceCount counts
    // every block ever acquired.
    void release(IMemoryResource* resource) override { static_cast<Resource*>(resource)->scribble(); }
    std::uint64_t resourceCount() const override { return resources_.size(); }

private:
    std::vector<std::unique_ptr<Resource>> resources_;
};

// Six bytes make one row of two RGB_U8 pixels. RawFrameData owns the pool block, so destroying the
// input frame releases and scribbles it.
TEST(ImageColourspace, EqualFormatsCopyPixelsThatTheInputsRawBlockOwns) {
    ScribblingPool pool;
    auto block = std::make_unique<MemoryBlock>(&pool, 2 * 3);
    const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
    std::copy(std::begin(bytes), std::end(bytes), static_cast<std::uint8_t*>(block->data()));
    auto frame = Tolvane::createFullFrame(F::RGB_U8(), 1, 2, std::make_unique<RawFrameData>(std::move(block), 0, 0));

    ImageColourspace processor(F::RGB_U8());
    const auto result = processor.onNewImage(std::move(frame));  // the raw block is gone after this
    // These values hold only if the output copied the pixels before the release overwrote them
    // with 0xEE.
    EXPECT_EQ(samples::samplesOf(result->image()), (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// A 0 x 0 frame still comes out in the target format with a CV_8UC4 matrix, so type checks further
// down keep holding on empty input.
TEST(ImageColourspace, EmptyFrameConvertsToAnEmptyFrame) {
    ImageColourspace processor(F::BGRA_U8());
    const FullFrame result = processor.convert(FullFrame(F::RGB_U8(), 0, 0));
    EXPECT_EQ(result.format(), F::BGRA_U8());
    EXPECT_EQ(result.image().type(), CV_8UC4);
}

}  // namespace
