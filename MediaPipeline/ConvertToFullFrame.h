#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/decode/ImageToFullFrame.h"
#include "opengl/TextureToFullFrame.h"

namespace Framlith {

// DPX and SMPTE ST 2110 packed frames to full frames.
class ConvertToFullFrame : public ControllableFilter<ConvertToFullFrame>,
                           public FrameDispatch<ConvertToFullFrame, ImageToFullFrame, TextureToFullFrame> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
