#pragma once

#include <cstdint>
#include <memory>

#include <opencv2/core.hpp>

#include "framlith/frame/FrameFormat.h"
#include "framlith/frame/ITextureFrame.h"
#include "framlith/opengl/GlName.h"
#include "framlith/opengl/OpenGlType.h"
#include "framlith/opengl/Texture2D.h"

namespace Framlith {

// The OpenGL use of a pixel buffer.
struct PixelBufferParams {
    std::uint32_t target;  // buffer binding target
    std::uint32_t usage;   // usage hint for glBufferData
    std::uint32_t access;  // access for glMapBuffer

    // GL_PIXEL_PACK_BUFFER, GL_STREAM_DRAW, GL_READ_ONLY.
    static PixelBufferParams readBack();
};

class MappedPixelBuffer;

// One OpenGL buffer object holding the pixel bytes of one frame in texture layout: a row per
// texture row, each as long as the texture row that OpenGL packs.
class PixelBuffer {
public:
    // Creates and sizes the buffer; its contents are undefined.
    PixelBuffer(const Tolvane::FrameFormat& format, int rows, int cols, const PixelBufferParams& params);
    // Read-back: a buffer for the frame, filled with its texture's contents.
    explicit PixelBuffer(Tolvane::ITextureFrame& frame);
    PixelBuffer(const PixelBuffer&) = delete;
    PixelBuffer& operator=(const PixelBuffer&) = delete;

    // Maps the buffer into host memory; the mapping must be released before the buffer.
    std::unique_ptr<MappedPixelBuffer> map();

    std::uint32_t id() const { return id_.get(); }
    int openCvType() const { return openCvType_; }
    const Tolvane::OpenGlType& openGlType() const { return openGlType_; }
    const Tolvane::FrameFormat& format() const { return format_; }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // Bytes at the end of each buffer row beyond the frame's own row bytes.
    std::int64_t rowPadding() const { return rowPadding_; }
    bool mapped() const { return mapped_; }
    const PixelBufferParams& params() const { return params_; }
    std::uint64_t size() const { return size_; }

private:
    friend class MappedPixelBuffer;

    GlName id_{deleteBuffer};
    int openCvType_;
    bool fullTexture_;  // a FullTexture's buffer, else a PackedTexture's
    Tolvane::OpenGlType openGlType_;
    Tolvane::FrameFormat format_;
    int rows_;
    int cols_;
    std::int64_t rowPadding_ = 0;
    bool mapped_ = false;
    PixelBufferParams params_;
    std::uint64_t size_ = 0;
};

// A pixel buffer mapped into host memory, seen without a copy as a matrix of the frame's OpenCV
// type: (rows / blockRows) x (cols / blockColumns) elements with a row step of the buffer's row.
class MappedPixelBuffer {
public:
    explicit MappedPixelBuffer(PixelBuffer& buffer);
    MappedPixelBuffer(const MappedPixelBuffer&) = delete;
    MappedPixelBuffer& operator=(const MappedPixelBuffer&) = delete;
    // Unmaps when still mapped; a failure there cannot be reported, so call unmap to see it.
    ~MappedPixelBuffer();

    // Empty when OpenGL could not map the buffer.
    cv::Mat& mat() { return mat_; }
    // Releases the mapping; throws "Could not unmap pixel buffer id " + id when OpenGL reports the
    // contents lost. The matrix must not be used afterwards.
    void unmap();

private:
    PixelBuffer* buffer_;
    void* data_ = nullptr;
    cv::Mat mat_;
};

}  // namespace Framlith
