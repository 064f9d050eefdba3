#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/decode/ImageYCoCgDXT5toRGB.h"

namespace Framlith {

// DXT blocks to full RGB frames; there is no texture twin.
class ConvertYCoCgDXT5toRGB : public ControllableFilter<ConvertYCoCgDXT5toRGB>,
                              public FrameDispatch<ConvertYCoCgDXT5toRGB, ImageYCoCgDXT5toRGB, NullTextureProcessor> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
