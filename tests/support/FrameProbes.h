#pragma once

#include <memory>
#include <stdexcept>
#include <utility>

#include <opencv2/core.hpp>

#include "framlith/frame/ITextureFrame.h"
#include "framlith/frame/ImageFrame.h"
#include "framlith/opengl/Texture2D.h"

namespace testsupport {

// A frame of the given format and pixel size, full or packed as the format is.
inline std::unique_ptr<Tolvane::IImageFrame> imageFrameOf(const Tolvane::FrameFormat& format, int rows, int cols) {
    if (Tolvane::isPackedFrameFormat(format))
        return std::make_unique<Tolvane::PackedFrame>(format, rows, cols);
    return std::make_unique<Tolvane::FullFrame>(format, rows, cols);
}

// A frame that is neither an image nor a texture frame; tells when it is destroyed.
class OtherFrame : public Tolvane::IFrame {
public:
    explicit OtherFrame(Tolvane::FrameFormat format = Tolvane::FrameFormat::RGB_U8(), bool* destroyed = nullptr)
        : format_(std::move(format)), destroyed_(destroyed) {}
    ~OtherFrame() override {
        if (destroyed_ != nullptr)
            *destroyed_ = true;
    }
    Tolvane::FrameFormat format() const override { return format_; }
    int rows() const override { return 1; }
    int cols() const override { return 1; }

private:
    Tolvane::FrameFormat format_;
    bool* destroyed_;
};

// An image frame over any matrix, without the frame classes' checks; sized in pixels as given
// (a packed frame's matrix holds blocks). Tells when it is destroyed.
class ImageFrameProbe : public Tolvane::IImageFrame {
public:
    explicit ImageFrameProbe(cv::Mat image)
        : ImageFrameProbe(Tolvane::FrameFormat::BGRA_U8(), image.rows, image.cols, image) {}
    ImageFrameProbe(Tolvane::FrameFormat format, int rows, int cols, cv::Mat image, bool* destroyed = nullptr)
        : format_(std::move(format)), rows_(rows), cols_(cols), image_(std::move(image)), destroyed_(destroyed) {}
    ~ImageFrameProbe() override {
        if (destroyed_ != nullptr)
            *destroyed_ = true;
    }

    Tolvane::FrameFormat format() const override { return format_; }
    int rows() const override { return rows_; }
    int cols() const override { return cols_; }
    cv::Mat& image() override { return image_; }
    RawFrameData& rawData() override { throw std::logic_error("no raw data"); }
    bool hasRawData() const override { return false; }
    int openCvType() const override { return image_.type(); }
    std::unique_ptr<Tolvane::IImageFrame> clone() const override { return nullptr; }

private:
    Tolvane::FrameFormat format_;
    int rows_;
    int cols_;
    cv::Mat image_;
    bool* destroyed_;
};

// A texture frame whose texture handle is empty (id 0): enough to be routed, never to be read.
class TextureFrameProbe : public Tolvane::ITextureFrame {
public:
    Tolvane::FrameFormat format() const override { return Tolvane::FrameFormat::BGRA_U8(); }
    int rows() const override { return 1; }
    int cols() const override { return 1; }
    Tolvane::Texture2D& texture() override { return texture_; }
    Tolvane::OpenGlType& openGlType() override { throw std::logic_error("no texture"); }

private:
    Tolvane::Texture2D texture_;
};

}  // namespace testsupport
