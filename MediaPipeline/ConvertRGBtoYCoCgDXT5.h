#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/encode/ImageRGBtoYCoCgDXT5.h"

namespace Framlith {

// Full 8-bit frames to DXT blocks; there is no texture twin.
class ConvertRGBtoYCoCgDXT5 : public ControllableFilter<ConvertRGBtoYCoCgDXT5>,
                              public FrameDispatch<ConvertRGBtoYCoCgDXT5, ImageRGBtoYCoCgDXT5, NullTextureProcessor> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
