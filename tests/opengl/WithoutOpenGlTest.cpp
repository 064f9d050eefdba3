/*
 * Tests a build without OpenGL support, and skips itself when OpenGL is present. It checks that
 * constructing any GPU processor throws before a single entry point is called, counted through
 * fake shader and texture entry points. It checks that each conversion filter hands a texture
 * frame to a null processor whose error says why. It also checks that a failed upload still
 * destroys the image it was given.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framlith/encoder/Filters.h"
#include "framlith/flow/FrameSinkDestination.h"
#include "framlith/opengl/OpenGlEntryPoints.h"
#include "framlith/opengl/OpenGlType.h"
#include "framlith/opengl/Texture2D.h"
#include "framlith/opengl/UploadImageToTexture.h"
#include "tests/flow/FilterProbes.h"
#include "tests/opengl/support/ScopedEntryPoint.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FrameProbes.h"

namespace {

namespace gl = Framlith::openGlEntryPoints;
using F = Tolvane::FrameFormat;
using testsupport::errorOf;

class WithoutOpenGl : public ::testing::Test {
protected:
    void SetUp() override {
        if (Framlith::builtWithOpenGl())
            GTEST_SKIP() << "built with OpenGL support";
    }
};

// Shared by both fakes and reset only after the guards are installed, so only calls made during
// construction are counted.
int openGlCalls = 0;
// Counts the call and returns 0, so a processor that reached OpenGL would show up in openGlCalls.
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
    // The guards restore the real entry points when the test ends, even if an expectation fails.
    testsupport::ScopedEntryPoint shaders(gl::glCreateShader, &countedCreateShader);
    testsupport::ScopedEntryPoint textures(gl::glGenTextures, &countedGenTextures);
    openGlCalls = 0;
    for (const auto& [name, construct] : processors)
        EXPECT_EQ(errorOf(construct), "Not built with OpenGL support") << name;
    EXPECT_EQ(openGlCalls, 0);
}

template <typename Filter>
std::string dispatchTextureThrough(const F& output) {
    // Builds the filter for the given output format, connects a sink and starts it, then feeds it
    // a texture-frame probe and returns the resulting error text.
    auto filter = Filter::create(output);
    FrameSinkDestination sink;
    filter->connect(&sink);
    filter->start();
    return errorOf([&] { filter->onNewFrame(std::make_unique<probes::TextureFrameProbe>()); });
}

TEST_F(WithoutOpenGl, TextureFramesReachANullProcessorThatSaysWhy) {
    const std::string noOpenGl = "NullTextureProcessor::onNewTexture Not built with OpenGL support";
    // The two DXT5 filters report this text instead of the missing-OpenGL message, as the last two
    // expectations show.
    const std::string noTwin = "NullTextureProcessor::onNewTexture not implemented";
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertColourspace>(F::RGBA_U8()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertRGBtoYCbCr42x>(F::YUYV_422()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertYCbCr42xToRGB>(F::BGRA_U8()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertToFullFrame>(F::BGRA_F32()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertToPackedFrame>(F::RGB_DPX_PACKED()), noOpenGl);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertRGBtoYCoCgDXT5>(F::YCoCg_DXT5()), noTwin);
    EXPECT_EQ(dispatchTextureThrough<Framlith::ConvertYCoCgDXT5toRGB>(F::BGRA_U8()), noTwin);
}

TEST_F(WithoutOpenGl, UploadFailsAndTheImageIsDestroyed) {
    bool destroyed = false;
    // The probe is handed the address of destroyed, so its destruction can be observed after it
    // has been moved into the upload.
    auto image = std::make_unique<testsupport::ImageFrameProbe>(F::BGRA_U8(), 1, 1, cv::Mat(1, 1, CV_8UC4), &destroyed);
    EXPECT_EQ(errorOf([&] { Framlith::uploadImageToTexture(std::move(image)); }), "Not built with OpenGL support");
    EXPECT_TRUE(destroyed);
}

}  // namespace
