#pragma once

#include "framlith/frame/ImageFrame.h"

namespace Tolvane {

class Texture2D;
struct OpenGlType;

// A frame held in one OpenGL texture.
class ITextureFrame : public IFrame {
public:
    virtual Texture2D& texture() = 0;
    virtual OpenGlType& openGlType() = 0;
};

}  // namespace Tolvane
