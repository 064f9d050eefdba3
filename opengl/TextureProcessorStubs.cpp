// Placeholder GPU processors until the texture path lands: each fails as a build without OpenGL does.
#include "opengl/TextureColourspace.h"
#include "opengl/TextureRGBtoYCbCr42x.h"
#include "opengl/TextureYCbCr42xToRGB.h"
#include "opengl/TextureToFullFrame.h"
#include "opengl/TextureToPackedFrame.h"
#include "opengl/OpenGlEntryPoints.h"

namespace Framlith {

// The constructor calls throwNoOpenGl, so neither the shaders nor the shader table of a
// TextureColourspace are created here.
TextureColourspace::TextureColourspace(const Tolvane::FrameFormat&) { throwNoOpenGl(); }
// There is no return statement, so the body ends in throwNoOpenGl. The frame passed in is
// destroyed with the parameter as the call exits.
std::unique_ptr<ITextureFrame> TextureColourspace::onNewTexture(std::unique_ptr<ITextureFrame>) { throwNoOpenGl(); }

// The remaining four processors repeat this pattern: the constructor and onNewTexture each call
// throwNoOpenGl. Their findShader and convert have no definitions here, and onNewTexture takes the
// frame without returning one.
TextureRGBtoYCbCr42x::TextureRGBtoYCbCr42x(const Tolvane::FrameFormat&) { throwNoOpenGl(); }
std::unique_ptr<ITextureFrame> TextureRGBtoYCbCr42x::onNewTexture(std::unique_ptr<ITextureFrame>) { throwNoOpenGl(); }

TextureYCbCr42xToRGB::TextureYCbCr42xToRGB(const Tolvane::FrameFormat&) { throwNoOpenGl(); }
std::unique_ptr<ITextureFrame> TextureYCbCr42xToRGB::onNewTexture(std::unique_ptr<ITextureFrame>) { throwNoOpenGl(); }

TextureToFullFrame::TextureToFullFrame(const Tolvane::FrameFormat&) { throwNoOpenGl(); }
std::unique_ptr<ITextureFrame> TextureToFullFrame::onNewTexture(std::unique_ptr<ITextureFrame>) { throwNoOpenGl(); }

TextureToPackedFrame::TextureToPackedFrame(const Tolvane::FrameFormat&) { throwNoOpenGl(); }
std::unique_ptr<ITextureFrame> TextureToPackedFrame::onNewTexture(std::unique_ptr<ITextureFrame>) { throwNoOpenGl(); }

}  // namespace Framlith
