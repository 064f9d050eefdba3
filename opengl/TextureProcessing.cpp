#include "opengl/TextureProcessing.h"

namespace Framlith::textureProcessing {

ShaderSelector findShader(const ShaderTable& table, const std::string& prefix, const Tolvane::FrameFormat& input,
                          const Tolvane::FrameFormat& output) {
    const auto found = table.find({output, input});
    if (found == table.end())
        throw std::runtime_error(prefix + toString(input) + " to " + toString(output));
    return found->second;
}

float flagFor(const Tolvane::FrameFormat& format, std::initializer_list<const char*> channelFormats) {
    for (const auto* name : channelFormats)
        if (format.channelFormat == name)
            return 1.0f;
    return 0.0f;
}

}  // namespace Framlith::textureProcessing
