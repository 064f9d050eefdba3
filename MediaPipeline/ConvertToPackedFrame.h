#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "convert/encode/ImageToPackedFrame.h"
#include "opengl/TextureToPackedFrame.h"

namespace Framlith {

// Full frames to DPX and SMPTE ST 2110 packed frames.
class ConvertToPackedFrame : public ControllableFilter<ConvertToPackedFrame>,
                             public FrameDispatch<ConvertToPackedFrame, ImageToPackedFrame, TextureToPackedFrame> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
