#pragma once

#include "framlith/flow/ColourspaceTable.h"
#include "framlith/flow/Processors.h"

namespace Framlith {

// CPU processor of ConvertColourspace: channel order and alpha of a full frame.
class ImageColourspace : public IImageProcessor {
public:
    explicit ImageColourspace(const Tolvane::FrameFormat& outputFormat) : outputFormat_(outputFormat) {}

    std::unique_ptr<IImageFrame> onNewImage(std::unique_ptr<IImageFrame> frame) override;

    Tolvane::FullFrame convert(const Tolvane::FullFrame& frame) const;
    static ColourspaceConverter findConverter(const Tolvane::FrameFormat& source, const Tolvane::FrameFormat& target);
    static cv::Mat copyImage(const cv::Mat& image);

private:
    Tolvane::FrameFormat outputFormat_;
};

}  // namespace Framlith
