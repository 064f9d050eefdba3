#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/encode/ImageRGBtoYCbCr42x.h"
#include "opengl/TextureRGBtoYCbCr42x.h"

namespace Framlith {

// Full RGB frames to YCbCr 4:2:x packed frames.
class ConvertRGBtoYCbCr42x : public ControllableFilter<ConvertRGBtoYCbCr42x>,
                             public FrameDispatch<ConvertRGBtoYCbCr42x, ImageRGBtoYCbCr42x, TextureRGBtoYCbCr42x> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
