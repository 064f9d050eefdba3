#include "framlith/opengl/ColourspaceShaders.h"

#include "framlith/opengl/GlslSnippets.h"

namespace Framlith::colourspaceShaders {
namespace {

// Where value 4t + k of a row sits in texel t: RGBA transfers keep the order, BGRA transfers swap
// the first and third value.
const std::string rgbaLanes = "const int lanes[4] = int[4](0, 1, 2, 3);\n";
const std::string bgraLanes = "const int lanes[4] = int[4](2, 1, 0, 3);\n";

// Row value i is byte i of the three-value row: component i % 3 of pixel i / 3.
std::string unpack(const std::string& lanes, const std::string& redGreenBlue) {
    return glsl::header + lanes + R"(
float rowValue(int i, int y) {
    return texelFetch(tex, ivec2(i / 4, y), 0)[lanes[i % 4]];
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int i = 3 * p.x;
    vec3 values = vec3(rowValue(i, p.y), rowValue(i + 1, p.y), rowValue(i + 2, p.y));
    fragColor = vec4()" + redGreenBlue + R"(, 1.0);
}
)";
}

std::string pack(const std::string& lanes, const std::string& valueOrder) {
    return glsl::header + glsl::pixelFetch + lanes + R"(
float rowValue(int i, int y) {
    vec3 rgb = pixelAt(i / 3, y).rgb;
    return ()" + valueOrder + R"()[i % 3];
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 texel;
    for (int k = 0; k < 4; ++k)
        texel[lanes[k]] = rowValue(4 * p.x + k, p.y);
    fragColor = texel;
}
)";
}

}  // namespace

std::string unpackRgb() { return unpack(rgbaLanes, "values"); }
std::string unpackBgr() { return unpack(bgraLanes, "values.zyx"); }
std::string packRgb() { return pack(rgbaLanes, "rgb"); }
std::string packBgr() { return pack(bgraLanes, "rgb.zyx"); }

}  // namespace Framlith::colourspaceShaders
