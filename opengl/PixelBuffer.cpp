/*
 * Allocates OpenGL pixel buffer objects sized for one frame's texture and maps them into host
 * memory as OpenCV matrices. PixelBuffer looks up the OpenCV and OpenGL types for the format,
 * sizes the buffer as texture rows times texture row bytes, and records how much each texture row
 * differs from the frame's own row; the read-back constructor then fills the buffer from a
 * texture. MappedPixelBuffer sets and clears the buffer's mapped_ flag, which allows one mapping
 * at a time. Its matrix step uses the recorded padding, so matrix rows line up with buffer rows.
 */
#include "framlith/opengl/PixelBuffer.h"

#include <stdexcept>
#include <string>

#include "framlith/frame/FrameSize.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/opengl/GlErrors.h"
#include "framlith/opengl/TextureSizes.h"

namespace Framlith {

using Tolvane::FrameFormat;

namespace {

int openCvTypeOf(const FrameFormat& format) {
    return Tolvane::openCvTypeFor(format, Tolvane::isFullFrameFormat(format) ? Tolvane::fullFrameOpenCvTypes()
                                                                             : Tolvane::packedFrameOpenCvTypes());
}

const Tolvane::OpenGlTypeTable& textureTableOf(bool fullTexture) {
    return fullTexture ? Tolvane::fullTextureOpenGlTypes() : Tolvane::packedTextureOpenGlTypes();
}

// Multiplies before dividing and works in 64 bits; e.g. 16 bytes per 6-column block at 1920 cols
// gives 1920 * 16 / 6 = 5120 bytes.
std::uint64_t frameRowBytes(const FrameFormat& format, int cols) {
    return std::uint64_t{static_cast<std::uint32_t>(cols)} * format.packing.bytesPerBlock().value() /
           format.packing.blockColumns();
}

// Called inside the delegating constructor's argument list, so a texture with id 0 is rejected
// before any buffer is generated.
Tolvane::ITextureFrame& requireTexture(Tolvane::ITextureFrame& frame) {
    if (frame.texture().id() == 0)
        throw std::runtime_error("texture does not have valid id");
    return frame;
}

}  // namespace

PixelBufferParams PixelBufferParams::readBack() {
    return {gl::GL_PIXEL_PACK_BUFFER, gl::GL_STREAM_DRAW, gl::GL_READ_ONLY};
}

// openGlType_ reads fullTexture_, which is set in time only because fullTexture_ is declared
// before it; these lookups run before the size check, so an unknown format throws first.
PixelBuffer::PixelBuffer(const FrameFormat& format, int rows, int cols, const PixelBufferParams& params)
    : openCvType_(openCvTypeOf(format)), fullTexture_(Tolvane::isFullTextureFormat(format)),
      openGlType_(Tolvane::openGlTypeFor(format, textureTableOf(fullTexture_))), format_(format), rows_(rows),
      cols_(cols), params_(params) {
    if (rows < 1 || cols < 1)
        throw std::runtime_error("Cannot create pixel buffer of " + std::to_string(rows) + " rows, " +
                                 std::to_string(cols) + " cols");
    const auto textureRows = Tolvane::textureRowsFor(format, static_cast<std::uint32_t>(rows));
    const auto width = static_cast<std::uint32_t>(cols);
    const auto texels =
        fullTexture_ ? Tolvane::fullTextureColumns(format, width) : Tolvane::packedTextureColumns(format, width);
    const auto rowBytes = Tolvane::textureRowBytes(openGlType_, texels);
    // The buffer holds every texture row in full, including any bytes beyond the frame's own row.
    size_ = textureRows * rowBytes;

    // Clears earlier errors so that checkGlError below reports only what this allocation caused.
    clearGlErrors();
    gl::glGenBuffers(1, id_.out());
    if (id_.get() == 0)
        throw std::runtime_error(std::string("OpenGL could not generate pixel buffer for ") +
                                 (params.target == gl::GL_PIXEL_PACK_BUFFER ? "download" : "upload"));
    gl::glBindBuffer(params.target, id_.get());
    // A null data pointer reserves the storage without filling it.
    gl::glBufferData(params.target, static_cast<gl::GLsizeiptr>(size_), nullptr, params.usage);
    // Unbinding is needed because, while a buffer is bound to a pixel target, later pixel
    // transfers on that target would use it instead of host memory.
    gl::glBindBuffer(params.target, 0);
    checkGlError("Failed to allocate pixel buffer");
    // A signed difference: the texture row's bytes minus the frame row's bytes from frameRowBytes.
    rowPadding_ = static_cast<std::int64_t>(rowBytes) - static_cast<std::int64_t>(frameRowBytes(format, cols));
}

// The read-back params bind the buffer as GL_PIXEL_PACK_BUFFER, so the null pointer given to
// glGetTexImage is an offset of 0 into this buffer.
PixelBuffer::PixelBuffer(Tolvane::ITextureFrame& frame)
    : PixelBuffer(requireTexture(frame).format(), frame.rows(), frame.cols(), PixelBufferParams::readBack()) {
    gl::glBindBuffer(params_.target, id_.get());
    gl::glBindTexture(gl::GL_TEXTURE_2D, frame.texture().id());
    // With alignment 1, OpenGL adds no padding to round rows up to a 4-byte boundary; this setting
    // stays in place after the call.
    gl::glPixelStorei(gl::GL_PACK_ALIGNMENT, 1);
    gl::glGetTexImage(gl::GL_TEXTURE_2D, 0, openGlType_.pixelFormat(), openGlType_.dataType().first, nullptr);
    gl::glBindBuffer(params_.target, 0);
    checkGlError("Failed to read texture into pixel buffer");
}

std::unique_ptr<MappedPixelBuffer> PixelBuffer::map() {
    return std::make_unique<MappedPixelBuffer>(*this);
}

MappedPixelBuffer::MappedPixelBuffer(PixelBuffer& buffer) : buffer_(&buffer) {
    if (buffer.mapped_)
        throw std::runtime_error("Pixel buffer is already mapped to host");
    // Sizes are checked before mapping, so a refusal leaves the buffer unmapped.
    const auto& format = buffer.format_;
    const int matRows = Tolvane::blockRowsOf(format, buffer.rows_, buffer.openCvType_);
    const int matCols = Tolvane::blockColumnsOf(format, buffer.cols_, buffer.openCvType_);
    // Padding plus the frame row bytes gives back exactly the texture row bytes computed in the
    // constructor.
    const auto step = static_cast<std::size_t>(buffer.rowPadding_ + static_cast<std::int64_t>(
                                                                        frameRowBytes(format, buffer.cols_)));

    gl::glBindBuffer(buffer.params_.target, buffer.id());
    data_ = gl::glMapBuffer(buffer.params_.target, buffer.params_.access);
    // A failed map does not throw: mapped_ stays false and mat_ stays empty, so callers must check
    // mat().
    if (data_ == nullptr) {
        gl::glBindBuffer(buffer.params_.target, 0);
        return;
    }
    buffer.mapped_ = true;
    // The matrix wraps the mapped memory in place and is valid only until unmap.
    mat_ = cv::Mat(matRows, matCols, buffer.openCvType_, data_, step);
}

MappedPixelBuffer::~MappedPixelBuffer() {
    try {
        unmap();
    } catch (...) {
        // Reported only through an explicit unmap.
    }
}

void MappedPixelBuffer::unmap() {
    // This early return makes repeated calls, and calls after a failed map, do nothing.
    if (data_ == nullptr)
        return;
    mat_.release();
    // Cleared before any OpenGL call, so if this call throws, the destructor's later unmap returns
    // at once.
    data_ = nullptr;
    const auto target = buffer_->params_.target;
    gl::glBindBuffer(target, buffer_->id());
    const auto unmapped = gl::glUnmapBuffer(target);
    gl::glBindBuffer(target, 0);
    // OpenGL ends the mapping even when it reports the contents lost.
    buffer_->mapped_ = false;
    // Thrown only after all state is reset; the buffer can be mapped again.
    if (unmapped != gl::GL_TRUE)
        throw std::runtime_error("Could not unmap pixel buffer id " + std::to_string(buffer_->id()));
}

}  // namespace Framlith
