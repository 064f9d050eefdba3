#pragma once

#include "framlith/frame/ITextureFrame.h"
#include "framlith/opengl/GlName.h"

namespace Framlith {

// The geometry and target of one render pass: a full-screen quad of two triangles and a
// framebuffer. Created and deleted around every pass.
class RenderQuad {
public:
    // Leaves the vertex array and the framebuffer bound.
    RenderQuad();
    RenderQuad(const RenderQuad&) = delete;
    RenderQuad& operator=(const RenderQuad&) = delete;
    ~RenderQuad();

    // Draws the current program once per texel of output's texture, reading input's texture on
    // unit 0. Throws "glCheckFramebufferStatus returned: " + status name, drawing nothing, when the
    // output cannot be rendered to.
    void renderToTexture(Tolvane::ITextureFrame& input, Tolvane::ITextureFrame& output);

private:
    GlName vertexArray_{deleteVertexArray};
    GlName vertexBuffer_{deleteBuffer};
    GlName framebuffer_{deleteFramebuffer};
};

}  // namespace Framlith
