#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "framlith/frame/HostMemoryResource.h"
#include "framlith/frame/ITextureFrame.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/frame/SelfPruningMemoryPool.h"
#include "tests/opengl/support/GlTest.h"

namespace testsupport {

// An OpenGL test that also has a frame-model pool installed, for image frames.
class GlImageTest : public GlTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::shared_ptr<SelfPruningMemoryPool<HostMemoryResource>> pool_;
};

// Which values beyond -0.25 to 1.25 a float test frame holds.
enum class FloatSpecials {
    None,
    OutOfRange,  // 1.001, 2, -1 and the infinities
    All,         // those and NaN
};

// A frame of rows x cols pixels whose every byte is drawn from seed (packed formats: any block is
// valid), with the first pixel at 0 and the second at full scale. Float frames hold 0, 1, 0.5 and
// values from -0.25 to 1.25, and the chosen specials.
std::unique_ptr<Tolvane::IImageFrame> makeTestImage(const Tolvane::FrameFormat& format, int rows, int cols,
                                                    std::uint64_t seed,
                                                    FloatSpecials specials = FloatSpecials::None);

// A deep copy of the frame, as a frame of the same class.
std::unique_ptr<Tolvane::IImageFrame> copyOf(const Tolvane::IImageFrame& image);

// The frame uploaded into a texture frame.
std::unique_ptr<Tolvane::ITextureFrame> uploadCopy(const Tolvane::IImageFrame& image);

// The texture frame's pixel data read back through a pixel buffer, copied out of the mapping.
cv::Mat readBack(Tolvane::ITextureFrame& frame);

}  // namespace testsupport

namespace testsupport {

// A frame of the format holding exactly these bytes, row after row (values in host byte order).
std::unique_ptr<Tolvane::IImageFrame> imageOfBytes(const Tolvane::FrameFormat& format, int rows, int cols,
                                                   const std::vector<std::uint8_t>& bytes);
// The same for float samples.
std::unique_ptr<Tolvane::IImageFrame> imageOfFloats(const Tolvane::FrameFormat& format, int rows, int cols,
                                                    const std::vector<float>& samples);
std::unique_ptr<Tolvane::IImageFrame> imageOfShorts(const Tolvane::FrameFormat& format, int rows, int cols,
                                                    const std::vector<std::uint16_t>& samples);
// The bytes of a matrix, row after row, without row padding.
std::vector<std::uint8_t> bytesOf(const cv::Mat& image);

}  // namespace testsupport
