#pragma once

#include <exception>
#include <memory>
#include <stdexcept>

#include "framlith/flow/Processors.h"
#include "framlith/flow/RequirePixels.h"

namespace Framlith {

// Routes image frames to the filter's CPU processor and texture frames to its GPU processor.
// A processor that cannot be built is replaced by a null one that fails at the first frame; the
// GPU one also names why (a build without OpenGL, for one).
template <typename Filter, typename ImageProcessor, typename TextureProcessor>
class FrameDispatch {
public:
    explicit FrameDispatch(const Tolvane::FrameFormat& outputFormat)
        : imageProcessor_(makeImageProcessor(outputFormat)), textureProcessor_(makeTextureProcessor(outputFormat)) {}

    static std::unique_ptr<IImageProcessor> makeImageProcessor(const Tolvane::FrameFormat& outputFormat) {
        try {
            return std::make_unique<ImageProcessor>(outputFormat);
        } catch (const std::exception&) {
            return std::make_unique<NullImageProcessor>(outputFormat);
        }
    }

    static std::unique_ptr<ITextureProcessor> makeTextureProcessor(const Tolvane::FrameFormat& outputFormat) {
        try {
            return std::make_unique<TextureProcessor>(outputFormat);
        } catch (const std::exception& error) {
            auto processor = std::make_unique<NullTextureProcessor>(outputFormat);
            processor->setMessage(error.what());
            return processor;
        }
    }

    std::unique_ptr<Tolvane::IFrame> dispatch(std::unique_ptr<Tolvane::IFrame> frame) {
        if (auto* image = dynamic_cast<IImageFrame*>(frame.get())) {
            requirePixels(image->image());
            frame.release();
            return imageProcessor_->onNewImage(std::unique_ptr<IImageFrame>(image));
        }
        if (auto* texture = dynamic_cast<ITextureFrame*>(frame.get())) {
            frame.release();
            return textureProcessor_->onNewTexture(std::unique_ptr<ITextureFrame>(texture));
        }
        throw std::runtime_error("frame is not an IImageFrame or ITextureFrame");
    }

    // The conversion step that ControllableFilter calls.
    std::unique_ptr<Tolvane::IFrame> convert(std::unique_ptr<Tolvane::IFrame> frame) { return dispatch(std::move(frame)); }

private:
    std::unique_ptr<IImageProcessor> imageProcessor_;
    std::unique_ptr<ITextureProcessor> textureProcessor_;
};

}  // namespace Framlith
