/*
 * Copies an image frame's pixels into a new texture frame of the same format and size.
 * uploadImageToTexture checks for OpenGL support and image data, then makes the texture frame.
 * upload checks that the image fits, repacks the rows with paddedCopy unless they already are
 * texture rows, and sends the bytes to the GPU with glTexSubImage2D.
 */
#include "framlith/opengl/UploadImageToTexture.h"

#include <cstring>
#include <memory>
#include <stdexcept>

#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/OpenGlEntryPoints.h"
#include "framlith/opengl/TextureFrame.h"
#include "framlith/opengl/TextureSizes.h"

namespace Framlith {

using Tolvane::TextureFrame;

namespace {

// The image's rows, each padded with zeros to the length of a texture row (the last texel may be part
// used, and the image's rows may lie apart in a wider matrix).
std::unique_ptr<unsigned char[]> paddedCopy(const cv::Mat& image, std::size_t textureRowBytes) {
    const auto imageRowBytes = static_cast<std::size_t>(image.cols) * image.elemSize();
    // One buffer of rows times textureRowBytes; upload has already checked that imageRowBytes is
    // at most textureRowBytes, so the memset length below is never negative.
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[textureRowBytes * static_cast<std::size_t>(image.rows)]);
    for (int row = 0; row < image.rows; ++row) {
        unsigned char* textureRow = bytes.get() + textureRowBytes * static_cast<std::size_t>(row);
        std::memcpy(textureRow, image.ptr(row), imageRowBytes);
        std::memset(textureRow + imageRowBytes, 0, textureRowBytes - imageRowBytes);
    }
    return bytes;
}

void upload(TextureFrame& frame, const cv::Mat& image) {
    const auto& texture = frame.texture();
    const auto& type = frame.openGlType();
    const auto textureRowBytes =
        static_cast<std::size_t>(Tolvane::textureRowBytes(type, static_cast<std::uint32_t>(texture.cols())));
    const auto imageRowBytes = static_cast<std::size_t>(image.cols) * image.elemSize();
    // Only the width may differ, and only by a texture row's spare bytes: if textureRowBytes gives
    // 12, a 9-byte image row fits and gets 3 zero bytes, while a 13-byte row throws.
    if (image.rows != texture.rows() || imageRowBytes > textureRowBytes)
        throw std::runtime_error("Image does not fit its texture");
    // An image whose rows are exactly the texture's rows is uploaded from where it lies.
    std::unique_ptr<unsigned char[]> padded;
    const void* pixels = image.data;
    if (!image.isContinuous() || imageRowBytes != textureRowBytes) {
        padded = paddedCopy(image, textureRowBytes);
        pixels = padded.get();
    }

    // Clears stale errors so that the check at the end reports only this upload's.
    clearGlErrors();
    gl::glBindTexture(gl::GL_TEXTURE_2D, texture.id());
    // The rows are tightly packed at textureRowBytes, so GL must not assume its default 4-byte row
    // alignment when reading them.
    gl::glPixelStorei(gl::GL_UNPACK_ALIGNMENT, 1);
    gl::glTexSubImage2D(gl::GL_TEXTURE_2D, 0, 0, 0, texture.cols(), texture.rows(), type.pixelFormat(),
                        type.dataType().first, pixels);
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
    checkGlError("Failed to upload image to OpenGL texture");
}

}  // namespace

std::unique_ptr<Tolvane::IFrame> uploadImageToTexture(std::unique_ptr<Tolvane::IImageFrame> image) {
    if (!builtWithOpenGl())
        throwNoOpenGl();
    if (!image || image->image().empty())
        throw std::runtime_error("no image data in frame");
    auto frame = Tolvane::makeTextureFrame(image->format(), static_cast<std::uint32_t>(image->rows()),
                                           static_cast<std::uint32_t>(image->cols()));
    upload(*frame, image->image());
    return frame;
}

}  // namespace Framlith
