/*
 * Holds the GLSL source pieces that fragment shaders are assembled from by string concatenation,
 * and formats numbers as GLSL float literals. The pieces depend on each other's names: pixelFetch
 * and packedBytes read `tex`, which header declares. writeOutputBytes calls an outputByte(n, y)
 * that the shader it is put into must define.
 */
#include "framlith/opengl/GlslSnippets.h"

#include <charconv>

namespace Framlith::glsl {

std::string number(double value) {
    char text[32];
    // With no format given, to_chars writes the shortest text that reads back as the same double,
    // and 32 characters hold any such text.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    std::string literal(text, end);
    // Integral values print with no point: 255 gives "255", and appending ".0" makes "255.0", so
    // GLSL reads a float instead of an int. Text such as "1e+20" already reads as a float.
    if (literal.find_first_of(".e") == std::string::npos)
        literal += ".0";
    return literal;
}

const std::string header = R"(#version 330 core
in vec2 textureCoord;
out vec4 fragColor;
uniform sampler2D tex;
)";

const std::string pixelFetch = R"(
vec4 pixelAt(int x, int y) {
    return texelFetch(tex, ivec2(min(x, textureSize(tex, 0).x - 1), y), 0);
}
)";

// rowByte rounds value × 255 to the nearest integer, so a normalised 8-bit channel gives back its
// exact code: 128/255 returns 128.
const std::string packedBytes = R"(
uint rowByte(int n, int y) {
    vec4 texel = texelFetch(tex, ivec2(min(n / 4, textureSize(tex, 0).x - 1), y), 0);
    int lane = n % 4;
    float value = lane == 0 ? texel.b : lane == 1 ? texel.g : lane == 2 ? texel.r : texel.a;
    return uint(floor(value * 255.0 + 0.5));
}

vec4 bytesToFragment(uint b0, uint b1, uint b2, uint b3) {
    return vec4(float(b2), float(b1), float(b0), float(b3)) / 255.0;
}
)";

// Fragment x covers bytes 4x to 4x + 3 of its row. For example, x = 2 writes bytes 8 to 11, in the
// BGRA layout that bytesToFragment sets.
const std::string writeOutputBytes = R"(
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int n = 4 * p.x;
    fragColor = bytesToFragment(outputByte(n, p.y), outputByte(n + 1, p.y), outputByte(n + 2, p.y),
                                outputByte(n + 3, p.y));
}
)";

// v = m x 2^-s with the 24-bit significand m; m x M needs 36 bits, so it is split into two 12-bit
// halves and the rounding half 2^(s-1) is added to the upper one.
const std::string quantise = R"(
uint quantise(float v, uint M) {
    uint bits = floatBitsToUint(v);
    uint biasedExponent = (bits >> 23) & 0xFFu;
    if ((bits & 0x80000000u) != 0u || biasedExponent == 0u)
        return 0u;
    if (biasedExponent == 0xFFu)
        return (bits & 0x7FFFFFu) != 0u ? 0u : M;
    if (v >= 1.0)
        return M;
    int s = 150 - int(biasedExponent);
    if (s >= 37)
        return 0u;
    uint m = (bits & 0x7FFFFFu) | 0x800000u;
    uint upper = (m >> 12) * M + (1u << uint(s - 13)) + (((m & 0xFFFu) * M) >> 12);
    return upper >> uint(s - 12);
}
)";

// An inputRange of exactly 1.0 passes texels through unchanged. Otherwise code 32768, fetched as
// 32768/65535, snaps back to 32768 and becomes exactly 1.0.
const std::string scaledInput = R"(
uniform float inputRange;

vec4 scaledInput(vec4 c) {
    return inputRange == 1.0 ? c : floor(c * 65535.0 + 0.5) / 32768.0;
}
)";

// With inputSwizzle 1, c.gba skips the alpha held in r and returns red, green and blue in that
// order.
const std::string inputRgb = R"(
uniform float inputSwizzle;

vec3 inputRgb(int x, int y) {
    vec4 c = scaledInput(pixelAt(x, y));
    return inputSwizzle == 1.0 ? c.gba : c.rgb;
}
)";

// With outputSwizzle 1, .argb moves the alpha of 1 × outputRange into the first channel and shifts
// red, green and blue up by one.
const std::string outputColour = R"(
uniform float outputRange;
uniform float outputSwizzle;

vec4 outputColour(vec3 rgb) {
    vec4 c = vec4(rgb, 1.0) * outputRange;
    return outputSwizzle == 1.0 ? c.argb : c;
}
)";

}  // namespace Framlith::glsl
