#include "opengl/UploadImageToTexture.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include "opengl/GlErrors.h"
#include "opengl/OpenGlEntryPoints.h"
#include "opengl/TextureFrame.h"
#include "opengl/TextureSizes.h"

namespace Framlith {

using Tolvane::TextureFrame;

namespace {

// The image's rows, each padded to the length of a texture row (the last texel may be part used).
std::vector<unsigned char> textureLayout(const cv::Mat& image, std::size_t textureRowBytes) {
    const auto imageRowBytes = static_cast<std::size_t>(image.cols) * image.elemSize();
    std::vector<unsigned char> bytes(textureRowBytes * static_cast<std::size_t>(image.rows), 0);
    for (int row = 0; row < image.rows; ++row)
        std::memcpy(bytes.data() + textureRowBytes * static_cast<std::size_t>(row), image.ptr(row), imageRowBytes);
    return bytes;
}

void upload(TextureFrame& frame, const cv::Mat& image) {
    const auto& texture = frame.texture();
    const auto& type = frame.openGlType();
    const auto textureRowBytes =
        static_cast<std::size_t>(Tolvane::textureRowBytes(type, static_cast<std::uint32_t>(texture.cols())));
    if (image.rows != texture.rows() || static_cast<std::size_t>(image.cols) * image.elemSize() > textureRowBytes)
        throw std::runtime_error("Image does not fit its texture");
    const auto bytes = textureLayout(image, textureRowBytes);

    clearGlErrors();
    gl::glBindTexture(gl::GL_TEXTURE_2D, texture.id());
    gl::glPixelStorei(gl::GL_UNPACK_ALIGNMENT, 1);
    gl::glTexSubImage2D(gl::GL_TEXTURE_2D, 0, 0, 0, texture.cols(), texture.rows(), type.pixelFormat(),
                        type.dataType().first, bytes.data());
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
