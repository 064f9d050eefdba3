/*
 * Converts a full frame's channel order or alpha to the output format. It looks up a converter for
 * the source and target layouts and wraps the converter's result in a new full frame. Equal
 * formats skip the table and go through copyImage instead.
 */
#include "framlith/flow/ImageColourspace.h"

#include <stdexcept>

namespace Framlith {

using Tolvane::FrameFormat;
using Tolvane::FullFrame;

std::unique_ptr<IImageFrame> ImageColourspace::onNewImage(std::unique_ptr<IImageFrame> frame) {
    const auto* full = dynamic_cast<const FullFrame*>(frame.get());
    if (full == nullptr)
        throw std::runtime_error("Can only convert FullFrame images");
    return std::make_unique<FullFrame>(convert(*full));
}

FullFrame ImageColourspace::convert(const FullFrame& frame) const {
    const ColourspaceConverter converter = findConverter(frame.format(), outputFormat_);
    return FullFrame(outputFormat_, converter(frame.image()), false);
}

ColourspaceConverter ImageColourspace::findConverter(const FrameFormat& source, const FrameFormat& target) {
    // Checked before the table lookup, because the table holds no rows whose source and target are
    // the same.
    if (source == target)
        return copyImage;
    const auto row = ColourspaceTable().find({{source.colourspace, source.channelFormat},
                                              {target.colourspace, target.channelFormat}});
    if (row == ColourspaceTable().end())
        throw std::runtime_error("Colourspace conversion is not supported from " + toString(source) + " to " +
                                 toString(target));
    return row->second;
}

cv::Mat ImageColourspace::copyImage(const cv::Mat& image) {
    // A matrix over a frame's raw file bytes does not own them, and they go with the input frame.
    if (image.data != nullptr && image.u == nullptr)
        return image.clone();
    return image;
}

}  // namespace Framlith
