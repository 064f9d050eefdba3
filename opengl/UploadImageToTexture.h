#pragma once

#include <memory>

#include "framlith/frame/ImageFrame.h"

namespace Framlith {

// Turns an image frame into a texture frame of the same format and size (a FullTexture for a full
// format, a PackedTexture for a packed one) holding the image's pixel bytes in texture layout.
// Takes the image; a build without OpenGL support throws "Not built with OpenGL support".
std::unique_ptr<Tolvane::IFrame> uploadImageToTexture(std::unique_ptr<Tolvane::IImageFrame> image);

}  // namespace Framlith
