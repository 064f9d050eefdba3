#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MediaPipeline/ConvertColourspace.h"
#include "MediaPipeline/ConvertRGBtoYCbCr42x.h"
#include "MediaPipeline/ConvertRGBtoYCoCgDXT5.h"
#include "MediaPipeline/ConvertToFullFrame.h"
#include "MediaPipeline/ConvertToPackedFrame.h"
#include "MediaPipeline/ConvertYCbCr42xToRGB.h"
#include "MediaPipeline/ConvertYCoCgDXT5toRGB.h"
#include "MediaPipeline/FrameSinkDestination.h"
#include "opengl/OpenGlEntryPoints.h"
#include "opengl/OpenGlType.h"
#include "opengl/Texture2D.h"
#include "opengl/UploadImageToTexture.h"
#include "tests/MediaPipeline/FilterProbes.h"
#include "tests/opengl/support/MessageOf.h"
#include "tests/opengl/support/ScopedEntryPoint.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using F = Tolvane::FrameFormat;
using testsupport::messageOf;

class WithoutOpenGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (Framlith::builtWithOpenGl())
            GTEST_SKIP() << "built with OpenGL support";
    }
};

int openGlCalls = 0;
gl::GLuint countedCreateShader(gl::GLenum) {
    ++openGlCalls;
    return 0;
}
void countedGenTextures(gl::GLsizei, gl::GLuint*) {
    ++openGlCalls;
}

TEST_F(WithoutOpenGl, EveryGpuProcessorFailsBeforeAnyOpenGlCall) {
    const std::vector<std::pair<const char*, std::function<void()>>> processors{
        {"TextureColourspace", [] { Framlith::TextureColourspace(F::RGBA_U8()); }},
        {"TextureRGBtoYCbCr42x", [] { Framlith::TextureRGBtoYCbCr42x(F::YUYV_422()); }},
        {"TextureYCbCr42xToRGB", [] { Framlith::TextureYCbCr42xToRGB(F::BGRA_U8()); }},
        {"TextureToFullFrame", [] { Framlith::TextureToFullFrame(F::BGRA_F32()); }},
        {"TextureToPackedFrame", [] { Framlith::TextureToPackedFrame(F::RGB_DPX_PACKED()); }},
    };
    testsupport::ScopedEntryPoint shaders(gl::glCreateShader, &countedCreateShader);
    testsupport::ScopedEntryPoint textures(gl::glGenTextures, &countedGenTextures);
    openGlCalls = 0;
    for (const auto& [name, construct] : processors)
        EXPECT_EQ(messageOf(construct), "Not built with OpenGL support") << name;
    EXPECT_EQ(openGlCalls, 0);
}

template <typename Filter>
std::string dispatchTextureThrough(const F& output) {
    auto filter = Filter::create(output);
    FrameSinkDestination sink;
    filter->connect(&sink);
    filter->start();
    return messageOf([&] { filter->onNewFrame(std::make_unique<probes::TextureFrameProbe>()); });
}

TEST_F(WithoutOpenGl, TextureFramesReachANullProcessorThatSaysWhy) {
    const std::string noOpenGl = "NullTextureProcessor::onNewTexture Not built with OpenGL support";
    const std::string noTwin = "NullTextureProcessor::onNewTexture not implemented";
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertColourspace>(F::RGBA_U8()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertRGBtoYCbCr42x>(F::YUYV_422()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertYCbCr42xToRGB>(F::BGRA_U8()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertToFullFrame>(F::BGRA_F32()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertToPackedFrame>(F::RGB_DPX_PACKED()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertRGBtoYCoCgDXT5>(F::YCoCg_DXT5()), noTwin);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertYCoCgDXT5toRGB>(F::BGRA_U8()), noTwin);
}

// An image frame that tells when it is destroyed.
class ImageFrameProbe : public Tolvane::IImageFrame {
public:
    explicit ImageFrameProbe(bool& destroyed) : destroyed_(destroyed), image_(1, 1, CV_8UC4) {}
    ~ImageFrameProbe() override { destroyed_ = true; }
    F format() const override { return F::BGRA_U8(); }
    int rows() const override { return 1; }
    int cols() const override { return 1; }
    cv::Mat& image() override { return image_; }
    RawFrameData& rawData() override { throw std::logic_error("no raw data"); }
    bool hasRawData() const override { return false; }
    int openCvType() const override { return image_.type(); }
    std::unique_ptr<Tolvane::IImageFrame> clone() const override { return nullptr; }

private:
    bool& destroyed_;
    cv::Mat image_;
};

TEST_F(WithoutOpenGl, UploadFailsAndTheImageIsDestroyed) {
    bool destroyed = false;
    EXPECT_EQ(messageOf([&] { Framlith::uploadImageToTexture(std::make_unique<ImageFrameProbe>(destroyed)); }),
              "Not built with OpenGL support");
    EXPECT_TRUE(destroyed);
}

}  // namespace
