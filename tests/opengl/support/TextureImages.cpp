/*
 * Builds the frames that the OpenGL tests feed in and compare against, and moves them to and from
 * the GPU. GlImageTest adds to GlTest a host memory pool installed for the life of each test.
 * makeTestImage fills frames with seeded random bytes or floats, special float values and fixed
 * edge pixels. The imageOf functions build frames from tightly packed samples, and bytesOf
 * flattens an image back the same way. uploadCopy and readBack run the upload and the read through
 * a pixel buffer.
 */
#include "tests/opengl/support/TextureImages.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "framlith/opengl/PixelBuffer.h"
#include "framlith/opengl/UploadImageToTexture.h"
#include "tests/support/FrameProbes.h"

namespace testsupport {

using Tolvane::FrameFormat;
using Tolvane::IImageFrame;

void GlImageTest::SetUp() {
    GlTest::SetUp();
    pool_ = std::make_shared<SelfPruningMemoryPool<HostMemoryResource>>(3);
    // Installed after the context exists and removed in TearDown before GlTest's own teardown
    // runs.
    Tolvane::ImageFrame::setMemoryPool(pool_);
}

void GlImageTest::TearDown() {
    Tolvane::ImageFrame::setMemoryPool(nullptr);
    GlTest::TearDown();
}

namespace {

void fillFloats(cv::Mat& image, cv::RNG& random, FloatSpecials specials) {
    // One sample per column, so the fill and the special values treat every channel alike.
    cv::Mat samples = image.reshape(1);
    // The range -0.25..1.25 puts some samples outside 0..1.
    random.fill(samples, cv::RNG::UNIFORM, -0.25, 1.25);
    const float values[] = {0.0f,
                              1.0f,
                              0.5f,
                              1.001f,
                              2.0f,
                              -1.0f,
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()};
    // All places nine values, OutOfRange places eight (leaving out NaN), and any other setting
    // places three (0, 1 and 0.5).
    const int count = specials == FloatSpecials::All          ? static_cast<int>(std::size(values))
                      : specials == FloatSpecials::OutOfRange ? static_cast<int>(std::size(values)) - 1
                                                              : 3;
    auto* last = samples.ptr<float>(samples.rows - 1);
    // Values are written backwards from the last sample of the last row; the bound on cols keeps
    // narrow images in range, e.g. a row of four samples gets only the first four values.
    for (int i = 0; i < count && i < samples.cols; ++i)
        last[samples.cols - 1 - i] = values[i];
}

// The first pixel all zero, the second at full scale in every sample.
void setEdges(cv::Mat& image, const FrameFormat& format) {
    // Float images and images narrower than two pixels keep their random contents.
    if (image.cols < 2 || format.channelType == Tolvane::ChannelType::F32)
        return;
    // Formats that are not full-frame set every edge sample to 255.
    const double fullScale = Tolvane::isFullFrameFormat(format) ? Tolvane::fullScaleValue(format.channelType) : 255.0;
    cv::Mat samples = image.reshape(1, image.rows);
    const int perElement = image.channels();
    samples(cv::Rect(0, 0, perElement, 1)).setTo(0);
    // The second pixel starts perElement samples in; for a four-channel pixel it covers samples 4
    // to 7.
    samples(cv::Rect(perElement, 0, perElement, 1)).setTo(fullScale);
}

}  // namespace

std::unique_ptr<IImageFrame> makeTestImage(const FrameFormat& format, int rows, int cols, std::uint64_t seed,
                                           FloatSpecials specials) {
    auto frame = imageFrameOf(format, rows, cols);
    cv::Mat& image = frame->image();
    cv::RNG random(seed);
    if (image.depth() == CV_32F) {
        fillFloats(image, random, specials);
    } else {
        // A CV_8U view with the same data and step covers every byte of every row whatever the
        // depth, so 16-bit samples get random values over their whole range.
        cv::Mat bytes(image.rows, static_cast<int>(image.cols * image.elemSize()), CV_8U, image.data, image.step);
        // The upper bound is exclusive, so bytes fall in 0..255.
        random.fill(bytes, cv::RNG::UNIFORM, 0, 256);
    }
    setEdges(image, format);
    return frame;
}

std::unique_ptr<IImageFrame> copyOf(const IImageFrame& image) {
    return image.clone();
}

std::unique_ptr<Tolvane::ITextureFrame> uploadCopy(const IImageFrame& image) {
    // A clone is uploaded so that the caller's image stays available for the comparison.
    auto frame = Framlith::uploadImageToTexture(copyOf(image));
    auto* texture = dynamic_cast<Tolvane::ITextureFrame*>(frame.get());
    if (texture == nullptr)
        throw std::logic_error("upload did not make a texture frame");
    // Ownership is released only after the cast succeeded, then taken over by the texture pointer.
    frame.release();
    return std::unique_ptr<Tolvane::ITextureFrame>(texture);
}

cv::Mat readBack(Tolvane::ITextureFrame& frame) {
    Framlith::PixelBuffer buffer(frame);
    auto mapping = buffer.map();
    // Cloned so that the copy outlives the mapping, which is unmapped right after.
    cv::Mat copy = mapping->mat().clone();
    mapping->unmap();
    return copy;
}

}  // namespace testsupport

namespace testsupport {

std::unique_ptr<IImageFrame> imageOfBytes(const FrameFormat& format, int rows, int cols,
                                          const std::vector<std::uint8_t>& bytes) {
    auto frame = imageFrameOf(format, rows, cols);
    cv::Mat& image = frame->image();
    const auto rowBytes = image.cols * image.elemSize();
    // bytes must be tightly packed: for example, a 2x3 RGB_U8 frame needs 2 × 9 = 18 bytes.
    if (bytes.size() != rowBytes * static_cast<std::size_t>(image.rows))
        throw std::logic_error("wrong byte count for the test frame");
    // Copied row by row because the frame's row step may be larger than its pixel bytes.
    for (int row = 0; row < image.rows; ++row)
        std::memcpy(image.ptr(row), bytes.data() + rowBytes * static_cast<std::size_t>(row), rowBytes);
    return frame;
}

template <typename Sample>
std::unique_ptr<IImageFrame> imageOfSamples(const FrameFormat& format, int rows, int cols,
                                            const std::vector<Sample>& samples) {
    // Samples are copied in host byte order.
    std::vector<std::uint8_t> bytes(samples.size() * sizeof(Sample));
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return imageOfBytes(format, rows, cols, bytes);
}

std::unique_ptr<IImageFrame> imageOfFloats(const FrameFormat& format, int rows, int cols,
                                           const std::vector<float>& samples) {
    return imageOfSamples(format, rows, cols, samples);
}

std::unique_ptr<IImageFrame> imageOfShorts(const FrameFormat& format, int rows, int cols,
                                           const std::vector<std::uint16_t>& samples) {
    return imageOfSamples(format, rows, cols, samples);
}

std::vector<std::uint8_t> bytesOf(const cv::Mat& image) {
    std::vector<std::uint8_t> bytes;
    // Only pixel bytes are kept, so padding and gaps between rows are dropped.
    const auto rowBytes = image.cols * image.elemSize();
    for (int row = 0; row < image.rows; ++row)
        bytes.insert(bytes.end(), image.ptr(row), image.ptr(row) + rowBytes);
    return bytes;
}

}  // namespace testsupport
