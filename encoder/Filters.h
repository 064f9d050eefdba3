#pragma once

#include "framlith/convert/decode/ImageToFullFrame.h"
#include "framlith/convert/decode/ImageYCbCr42xToRGB.h"
#include "framlith/convert/decode/ImageYCoCgDXT5toRGB.h"
#include "framlith/convert/encode/ImageRGBtoYCbCr42x.h"
#include "framlith/convert/encode/ImageRGBtoYCoCgDXT5.h"
#include "framlith/convert/encode/ImageToPackedFrame.h"
#include "framlith/flow/ControllableFilter.h"
#include "framlith/flow/FrameDispatch.h"
#include "framlith/flow/ImageColourspace.h"
#include "framlith/opengl/TextureColourspace.h"
#include "framlith/opengl/TextureRGBtoYCbCr42x.h"
#include "framlith/opengl/TextureToFullFrame.h"
#include "framlith/opengl/TextureToPackedFrame.h"
#include "framlith/opengl/TextureYCbCr42xToRGB.h"

namespace Framlith {

// A filter that sends image frames to a CPU processor and texture frames to its GPU twin.
template <typename ImageProcessor, typename TextureProcessor>
class PairedFilter : public ControllableFilter<PairedFilter<ImageProcessor, TextureProcessor>>,
                     public FrameDispatch<PairedFilter<ImageProcessor, TextureProcessor>, ImageProcessor, TextureProcessor> {
public:
    using PairedFilter::FrameDispatch::FrameDispatch;
};

// Channel order and alpha of full frames.
using ConvertColourspace = PairedFilter<ImageColourspace, TextureColourspace>;
// DPX and SMPTE ST 2110 packed frames to full frames, and back.
using ConvertToFullFrame = PairedFilter<ImageToFullFrame, TextureToFullFrame>;
using ConvertToPackedFrame = PairedFilter<ImageToPackedFrame, TextureToPackedFrame>;
// YCbCr 4:2:x packed frames to full RGB frames, and back.
using ConvertYCbCr42xToRGB = PairedFilter<ImageYCbCr42xToRGB, TextureYCbCr42xToRGB>;
using ConvertRGBtoYCbCr42x = PairedFilter<ImageRGBtoYCbCr42x, TextureRGBtoYCbCr42x>;
// DXT blocks to full RGB frames, and back; these have no texture twins.
using ConvertYCoCgDXT5toRGB = PairedFilter<ImageYCoCgDXT5toRGB, NullTextureProcessor>;
using ConvertRGBtoYCoCgDXT5 = PairedFilter<ImageRGBtoYCoCgDXT5, NullTextureProcessor>;

}  // namespace Framlith
