#pragma once

#include <memory>
#include <string>

#include "framlith/frame/ITextureFrame.h"
#include "framlith/frame/ImageFrame.h"

using Tolvane::IImageFrame;
using Tolvane::ITextureFrame;

// CPU side of a conversion filter: owns the frame it is given and returns a new one.
class IImageProcessor {
public:
    virtual ~IImageProcessor() = default;
    virtual std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) = 0;
};

// GPU side of a conversion filter.
class ITextureProcessor {
public:
    virtual ~ITextureProcessor() = default;
    virtual std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) = 0;
};

namespace Framlith {

// Stands in for a CPU processor whose construction failed.
class NullImageProcessor : public IImageProcessor {
public:
    explicit NullImageProcessor(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) override;

private:
    Tolvane::FrameFormat outputFormat_;
};

// Stands in for a GPU processor that failed to build or does not exist.
class NullTextureProcessor : public ITextureProcessor {
public:
    explicit NullTextureProcessor(const Tolvane::FrameFormat& outputFormat);
    std::unique_ptr<ITextureFrame> onNewTexture(std::unique_ptr<ITextureFrame> frame) override;
    void setMessage(const std::string& message) { message_ = message; }

private:
    Tolvane::FrameFormat outputFormat_;
    std::string message_ = "not implemented";
};

}  // namespace Framlith
