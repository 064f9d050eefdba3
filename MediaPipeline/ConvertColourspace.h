#pragma once

#include "MediaPipeline/ControllableFilter.h"
#include "MediaPipeline/FrameDispatch.h"
#include "MediaPipeline/ImageColourspace.h"
#include "opengl/TextureColourspace.h"

namespace Framlith {

// Channel order and alpha of full frames.
class ConvertColourspace : public ControllableFilter<ConvertColourspace>,
                           public FrameDispatch<ConvertColourspace, ImageColourspace, TextureColourspace> {
public:
    using FrameDispatch::FrameDispatch;
};

}  // namespace Framlith
