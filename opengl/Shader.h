#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framlith/frame/FrameFormat.h"

namespace Framlith {

// GLSL 3.30 vertex shader of every program: passes the quad's texture coordinate on.
extern const std::string quadVertexShader;

// One linked program of quadVertexShader and one fragment shader.
class Shader {
public:
    // Compiles and links; a build without OpenGL support throws before any OpenGL call.
    explicit Shader(const std::string& fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Makes the program current.
    bool use();
    // Sets a float uniform of the program in use; false (and nothing set) when it has no such uniform.
    static bool setFloat(std::uint32_t program, const std::string& name, float value);

    std::uint32_t program() const { return program_; }
    const std::string& source() const { return source_; }

private:
    std::uint32_t program_ = 0;
    std::string source_;
};

// A U15plus1 texture holds code / 65535. As an input range this turns it into code / 32768; as an
// output range it stores a value of 1.0 as the code 32768.
inline constexpr float u15plus1InputRange = 65535.0f / 32768.0f;
inline constexpr float u15plus1OutputRange = 32768.0f / 65535.0f;

// Makes the shader current and sets its "inputRange" / "outputRange" uniform.
Shader& setInputRange(Shader& shader, float value);
Shader& setOutputRange(Shader& shader, float value);

// A GPU processor's choice of shader for one pair of formats.
using ShaderSelector = std::function<Shader&()>;
// Keyed by (destination, source).
using ShaderTable = std::map<Tolvane::FrameFormatPair, ShaderSelector>;

}  // namespace Framlith
