/*
 * Shared steps of the GPU processors. A selector is looked up by (output, input), range selectors
 * set a uniform on their shader when called, and swizzle flags come from a format's channelFormat
 * name.
 */
#include "framlith/opengl/TextureProcessing.h"

#include <initializer_list>

namespace Framlith::textureProcessing {

ShaderSelector findShader(const ShaderTable& table, const std::string& prefix, const Tolvane::FrameFormat& input,
                          const Tolvane::FrameFormat& output) {
    // The key is (output, input), the reverse of the argument order, matching the (destination,
    // source) rows of each table.
    const auto found = table.find({output, input});
    if (found == table.end())
        throw std::runtime_error(prefix + toString(input) + " to " + toString(output));
    return found->second;
}

namespace {

// Returns 1.0 at the first name equal to channelFormat, and 0.0 when none matches or the list is
// empty.
float flagFor(const Tolvane::FrameFormat& format, std::initializer_list<const char*> channelFormats) {
    for (const auto* name : channelFormats)
        if (format.channelFormat == name)
            return 1.0f;
    return 0.0f;
}

}  // namespace

// Captured by reference, so the shader must outlive the selector and every table holding it.
ShaderSelector returnsShader(Shader& shader) {
    return [&shader]() -> Shader& { return shader; };
}

ShaderSelector withInputRange(Shader& shader, float range) {
    return [&shader, range]() -> Shader& { return setInputRange(shader, range); };
}

ShaderSelector withOutputRange(Shader& shader, float range) {
    return [&shader, range]() -> Shader& { return setOutputRange(shader, range); };
}

float argbFlag(const Tolvane::FrameFormat& format) {
    return flagFor(format, {"ARGB"});
}

float rgbPackingFlag(const Tolvane::FrameFormat& format) {
    return flagFor(format, {"RGB-DPX-PACKED", "RGB-SMPTE-2110"});
}

}  // namespace Framlith::textureProcessing
