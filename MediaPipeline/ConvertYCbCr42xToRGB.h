#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/decode/ImageYCbCr42xToRGB.h"
#include "opengl/TextureYCbCr42xToRGB.h"

namespace Framlith {

// YCbCr 4:2:x packed frames to full RGB frames.
class ConvertYCbCr42xToRGB : public ControllableFilter<ConvertYCbCr42xToRGB>,
                             public FrameDispatch<ConvertYCbCr42xToRGB, ImageYCbCr42xToRGB, TextureYCbCr42xToRGB> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
