/*
 * Checks how a filter built from FrameDispatch handles each frame. Image frames go to its image
 * processor, texture frames go to its texture processor, and any other frame is refused with an
 * error. An image frame whose matrix has no pixels is refused before the processor runs. If the
 * image processor's constructor throws, the filter fails each image with NullImageProcessor's
 * fixed text. A parameterised suite confirms that the library's converting filters send texture
 * frames to NullTextureProcessor, except where an OpenGL build gives them a real one; pushThrough
 * bundles the connect and start each single-frame case needs.
 */
#include "framlith/flow/FrameDispatch.h"

#include <gtest/gtest.h>

#include "framlith/encoder/Filters.h"
#include "tests/flow/FilterProbes.h"

using namespace Framlith;
using probes::CollectingSink;
using testsupport::errorOf;
using Tolvane::FrameFormat;

namespace {

// Hands back the very frame it received, so the routing test can compare what reaches the sink
// with what was sent by address.
class EchoImages : public IImageProcessor {
public:
    explicit EchoImages(const FrameFormat&) {}
    std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) override { return frame; }
};

class EchoTextures : public ITextureProcessor {
public:
    explicit EchoTextures(const FrameFormat&) {}
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override { return frame; }
};

// Its constructor always throws, so a filter built on it never gets a working image processor.
class UnbuildableImages : public EchoImages {
public:
    explicit UnbuildableImages(const FrameFormat& format) : EchoImages(format) {
        throw std::runtime_error("no decoder for this format");
    }
};

// FrameDispatch takes the filter itself plus the image and texture processor types; the using line
// brings in its constructors, and the tests build instances through create with a FrameFormat.
class EchoFilter : public ControllableFilter<EchoFilter>, public FrameDispatch<EchoFilter, EchoImages, EchoTextures> {
public:
    using FrameDispatch::FrameDispatch;
};

class BrokenFilter : public ControllableFilter<BrokenFilter>,
                     public FrameDispatch<BrokenFilter, UnbuildableImages, NullTextureProcessor> {
public:
    using FrameDispatch::FrameDispatch;
};

// Connects the sink and starts the filter before sending the single frame, then returns the text
// errorOf reports for that send.
template <typename Filter>
std::string pushThrough(Filter& filter, std::unique_ptr<IFrame> frame, CollectingSink& sink) {
    filter.connect(&sink);
    filter.start();
    return errorOf([&] { filter.onNewFrame(std::move(frame)); });
}

TEST(FrameDispatch, RoutesImageAndTextureFramesToTheirProcessors) {
    const auto filter = EchoFilter::create(FrameFormat::BGRA_U8());
    CollectingSink sink;
    filter->connect(&sink);
    filter->start();
    auto image = std::make_unique<probes::ImageFrameProbe>(cv::Mat(2, 2, CV_8UC4));
    auto texture = std::make_unique<probes::TextureFrameProbe>();
    // The raw addresses are taken before ownership moves into the filter, since image and texture
    // are empty afterwards.
    const IFrame* sent[] = {image.get(), texture.get()};
    filter->onNewFrame(std::move(image));
    filter->onNewFrame(std::move(texture));
    // Order is kept: the image arrives first and the texture second, each as the same object that
    // was sent.
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_EQ(sink.frames[0].get(), sent[0]);
    EXPECT_EQ(sink.frames[1].get(), sent[1]);
}

TEST(FrameDispatch, RefusesOtherFrames) {
    const auto filter = EchoFilter::create(FrameFormat::BGRA_U8());
    CollectingSink sink;
    // OtherFrame is neither an IImageFrame nor an ITextureFrame, and nothing reaches the sink.
    EXPECT_EQ(pushThrough(*filter, std::make_unique<probes::OtherFrame>(), sink),
              "frame is not an IImageFrame or ITextureFrame");
    EXPECT_TRUE(sink.frames.empty());
}

// A matrix without rows or columns is refused whether or not it points at memory.
TEST(FrameDispatch, RefusesAnImageWithoutPixelsBeforeItsProcessor) {
    // Gives the last two matrices a non-null data pointer despite a zero dimension; the first row
    // passes 2x2 to the probe on an empty matrix and is still refused, so the check follows the
    // matrix, not the stated rows and columns.
    unsigned char bytes[16] = {};
    const struct {
        const char* name;
        int rows, cols;
        cv::Mat image;
    } images[] = {
        {"claimed pixels, no matrix", 2, 2, cv::Mat()},
        {"0x0, no matrix", 0, 0, cv::Mat()},
        {"4x0 allocated", 4, 0, cv::Mat(4, 0, CV_8UC4)},
        {"4x0 over memory", 4, 0, cv::Mat(4, 0, CV_8UC4, bytes)},
        {"0x4 over memory", 0, 4, cv::Mat(0, 4, CV_8UC4, bytes)},
    };
    for (const auto& image : images) {
        // A fresh filter and sink per case keep one case's state out of the next.
        const auto filter = EchoFilter::create(FrameFormat::BGRA_U8());
        CollectingSink sink;
        EXPECT_EQ(pushThrough(*filter,
                              std::make_unique<probes::ImageFrameProbe>(FrameFormat::BGRA_U8(), image.rows, image.cols,
                                                                        image.image),
                              sink),
                  "no image data in frame")
            << image.name;
        EXPECT_TRUE(sink.frames.empty()) << image.name;
    }
}

// The processor's reason is not kept: every image frame gets the same text.
TEST(FrameDispatch, UnbuildableProcessorFailsEveryImageWithTheFixedText) {
    // create returns normally although UnbuildableImages' constructor throws; the failure appears
    // only when an image frame is sent.
    const auto filter = BrokenFilter::create(FrameFormat::BGRA_U8());
    CollectingSink sink;
    EXPECT_EQ(pushThrough(*filter, std::make_unique<probes::ImageFrameProbe>(cv::Mat(2, 2, CV_8UC4)), sink),
              "NullImageProcessor::onNewImage not implemented");
    // A second frame of another size, sent without reconnecting, fails with the same text.
    EXPECT_EQ(errorOf([&] { filter->onNewFrame(std::make_unique<probes::ImageFrameProbe>(cv::Mat(1, 1, CV_8UC4))); }),
              "NullImageProcessor::onNewImage not implemented");
}

TEST(NullProcessors, FailWithTheirTexts) {
    NullImageProcessor images(FrameFormat::BGRA_U8());
    NullTextureProcessor textures(FrameFormat::BGRA_U8());
    // A null frame is refused with "invalid frame" before the not-implemented text is reached.
    EXPECT_EQ(errorOf([&] { images.onNewImage(nullptr); }), "invalid frame");
    EXPECT_EQ(errorOf([&] { textures.onNewTexture(nullptr); }), "invalid frame");
    EXPECT_EQ(errorOf([&] { images.onNewImage(std::make_unique<probes::ImageFrameProbe>(cv::Mat(1, 1, CV_8UC4))); }),
              "NullImageProcessor::onNewImage not implemented");
    EXPECT_EQ(errorOf([&] { textures.onNewTexture(std::make_unique<probes::TextureFrameProbe>()); }),
              "NullTextureProcessor::onNewTexture not implemented");
    // setMessage replaces the default "not implemented" suffix that follows the class and method
    // name.
    textures.setMessage("Not built with OpenGL support");
    EXPECT_EQ(errorOf([&] { textures.onNewTexture(std::make_unique<probes::TextureFrameProbe>()); }),
              "NullTextureProcessor::onNewTexture Not built with OpenGL support");
}

// One filter per row: create builds it behind IFrameFilter, and hasTextureTwin marks filters whose
// texture processor is real in an OpenGL build.
struct TextureCase {
    friend void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.filter; }
    const char* filter;
    std::function<std::unique_ptr<IFrameFilter>()> create;
    bool hasTextureTwin;
};

class TextureFrames : public testing::TestWithParam<TextureCase> {};

// The DXT filters have no texture twin at all; the others lose theirs in a build without OpenGL.
TEST_P(TextureFrames, ReachTheNullTextureProcessor) {
#ifdef FRAMLITH_WITH_OPENGL
    if (GetParam().hasTextureTwin)
        GTEST_SKIP() << "texture processors are real in an OpenGL build";
#endif
    const std::unique_ptr<IFrameFilter> filter = GetParam().create();
    CollectingSink sink;
    filter->connect(&sink);
    // The cast reaches start through IFrameControl; a reference dynamic_cast throws std::bad_cast
    // for a filter that lacks it.
    dynamic_cast<IFrameControl&>(*filter).start();
    // Filters with a twin carry the "Not built with OpenGL support" text, while the DXT filters
    // keep the default.
    EXPECT_EQ(errorOf([&] { filter->onNewFrame(std::make_unique<probes::TextureFrameProbe>()); }),
              GetParam().hasTextureTwin ? "NullTextureProcessor::onNewTexture Not built with OpenGL support"
                                        : "NullTextureProcessor::onNewTexture not implemented");
}

// Kept at namespace scope so the capture-less lambdas below can use it.
const FrameFormat anyFormat = FrameFormat::BGRA_U8();

// Each row's filter string becomes its test name, so it must be a valid identifier for the test
// framework.
INSTANTIATE_TEST_SUITE_P(Filters, TextureFrames, testing::Values(
    TextureCase{"ConvertColourspace", [] { return ConvertColourspace::create(anyFormat); }, true},
    TextureCase{"ConvertRGBtoYCbCr42x", [] { return ConvertRGBtoYCbCr42x::create(anyFormat); }, true},
    TextureCase{"ConvertYCbCr42xToRGB", [] { return ConvertYCbCr42xToRGB::create(anyFormat); }, true},
    TextureCase{"ConvertToFullFrame", [] { return ConvertToFullFrame::create(anyFormat); }, true},
    TextureCase{"ConvertToPackedFrame", [] { return ConvertToPackedFrame::create(anyFormat); }, true},
    TextureCase{"ConvertRGBtoYCoCgDXT5", [] { return ConvertRGBtoYCoCgDXT5::create(anyFormat); }, false},
    TextureCase{"ConvertYCoCgDXT5toRGB", [] { return ConvertYCoCgDXT5toRGB::create(anyFormat); }, false}),
    [](const testing::TestParamInfo<TextureCase>& info) { return info.param.filter; });

}  // namespace
