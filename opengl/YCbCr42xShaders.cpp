/*
 * Builds GLSL fragment shader sources as strings from shared glsl snippets and local pieces, with
 * the ycbcr coefficients printed into them as literals by number. Both encoders start from one
 * prelude that reads and clamps source RGB. The decoders add fullRangeRgb and chroma8. The YUYV
 * encoder uses rounded coefficients and per-component clamps, and the 10-bit encoder uses the
 * exact coefficients.
 */
#include "framlith/opengl/YCbCr42xShaders.h"

#include "framlith/frame/YCbCrCoefficients.h"
#include "framlith/opengl/GlslSnippets.h"

namespace Framlith::ycbcr42xShaders {
namespace {

using glsl::number;
using namespace ycbcr;

// Red, green and blue of source pixel x, clamped to 0..1 as the CPU encoder clamps its samples.
const std::string sourceRgb = R"(
vec3 sourceRgb(int x, int y) {
    return clamp(inputRgb(x, y), 0.0, 1.0);
}
)";

// GLSL needs each function declared before it is called, so sourceRgb comes after inputRgb, which
// it calls.
std::string encoderPrelude() {
    return glsl::header + glsl::pixelFetch + glsl::scaledInput + glsl::inputRgb + sourceRgb;
}

// The CPU decoders' arithmetic, and the 1/512 chroma offset of the 8-bit layouts.
const std::string fullRangeToRgb = R"(
vec3 fullRangeRgb(float luma, float u, float v) {
    return vec3(luma + )" + number(redFromCr) + R"( * v, luma - )" + number(gpuGreenFromCb) + R"( * u - )" +
                                     number(gpuGreenFromCr) + R"( * v, luma + )" + number(blueFromCb) + R"( * u);
}

float chroma8(float c) {
    return c - )" + number(chromaCentre) + " + " + number(gpuChromaOffset8) + R"(;
}
)";

// Y, Cb and Cr of a pixel as the CPU encoders compute them, in the same order.
const std::string exactYCbCr = R"(
float lumaOf(vec3 c) { return ()" + number(lumaFromRed) + R"( * c.r + )" + number(lumaFromGreen) + R"( * c.g) + )" +
                               number(lumaFromBlue) + R"( * c.b; }
float cbOf(vec3 c) { return (()" + number(cbFromBlue) + R"( * c.b - )" + number(cbFromRed) + R"( * c.r) - )" +
                               number(cbFromGreen) + R"( * c.g) + )" + number(chromaCentre) + R"(; }
float crOf(vec3 c) { return (()" + number(crFromRed) + R"( * c.r - )" + number(crFromGreen) + R"( * c.g) - )" +
                               number(crFromBlue) + R"( * c.b) + )" + number(chromaCentre) + R"(; }
)";

// The "YUYV-422" encoder's rounded chroma coefficients, each component clamped to 0..1.
const std::string roundedYCbCr = R"(
float lumaOf(vec3 c) { return clamp()" + number(lumaFromRed) + R"( * c.r + )" + number(lumaFromGreen) + R"( * c.g + )" +
                                 number(lumaFromBlue) + R"( * c.b, 0.0, 1.0); }
float cbOf(vec3 c) { return clamp()" + number(chromaCentre) + " - " + number(roundedCbFromRed) + R"( * c.r - )" +
                                 number(roundedCbFromGreen) + R"( * c.g + )" + number(cbFromBlue) +
                                 R"( * c.b, 0.0, 1.0); }
float crOf(vec3 c) { return clamp()" + number(chromaCentre) + " + " + number(crFromRed) + R"( * c.r - )" +
                                 number(roundedCrFromGreen) + R"( * c.g - )" + number(roundedCrFromBlue) +
                                 R"( * c.b, 0.0, 1.0); }
)";

}  // namespace

// Output texel x covers source pixels 2x and 2x + 1, so the output is half the source width; texel
// 3 reads pixels 6 and 7, and both lumas keep their own values while Cb and Cr are averaged over
// the pair.
std::string encodeYuyv422() {
    return encoderPrelude() + roundedYCbCr + R"(
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 left = sourceRgb(2 * p.x, p.y);
    vec3 right = sourceRgb(2 * p.x + 1, p.y);
    // Stored as BGRA: the block bytes Y0, Cb, Y1, Cr.
    fragColor = vec4(lumaOf(right), (cbOf(left) + cbOf(right)) * 0.5, lumaOf(left), (crOf(left) + crOf(right)) * 0.5);
}
)";
}

// Each output byte recomputes its whole block, so all five bytes of a block evaluate the same four
// samples. For Cb 1023, Y0 0, Cr 2, Y1 5, bytes 0 to 3 are 255, 0, 0, 1, and byte 4 is 3 << 6 | 0
// << 4 | 2 << 2 | 1 = 201.
std::string encodeYCbCr422U10() {
    return encoderPrelude() + glsl::packedBytes + glsl::quantise + exactYCbCr + R"(
// The 10-bit samples (Cb, Y0, Cr, Y1) of block j of the row: pixels 2j and 2j + 1.
uvec4 blockSamples(int j, int y) {
    vec3 left = sourceRgb(2 * j, y);
    vec3 right = sourceRgb(2 * j + 1, y);
    float cb = (cbOf(left) + cbOf(right)) * 0.5;
    float cr = (crOf(left) + crOf(right)) * 0.5;
    return uvec4(quantise(cb, 1023u), quantise(lumaOf(left), 1023u), quantise(cr, 1023u),
                 quantise(lumaOf(right), 1023u));
}

// Byte n of the row: byte n % 5 of block n / 5 (the top eight bits of each sample, then their low bits).
uint outputByte(int n, int y) {
    uvec4 s = blockSamples(n / 5, y);
    int k = n % 5;
    if (k < 4)
        return s[k] >> 2;
    return (s.x & 3u) << 6 | (s.y & 3u) << 4 | (s.z & 3u) << 2 | (s.w & 3u);
}
)" + glsl::writeOutputBytes;
}

// Output pixel x reads texel x / 2, so pixels 4 and 5 both read texel 2. Even pixels take luma
// from b and odd pixels from r, and both share the block's Cb (g) and Cr (a), which repeats chroma
// rather than interpolating it.
std::string decodeYuyv422() {
    return glsl::header + glsl::outputColour + fullRangeToRgb + R"(
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 block = texelFetch(tex, ivec2(p.x / 2, p.y), 0);
    float luma = p.x % 2 == 0 ? block.b : block.r;
    float u = chroma8(block.g);
    float v = chroma8(block.a);
    fragColor = outputColour(clamp(fullRangeRgb(luma, u, v), 0.0, 1.0));
}
)";
}

// Pixel x lies in the block starting at row byte n = 5 · (x / 2), and each sample is its top byte
// times 4 plus its two low bits from byte n + 4. For pixel 3, n = 5, Cb = byte 5 · 4 + (byte 9 >>
// 6) and luma = byte 8 · 4 + (byte 9 & 3).
std::string decodeYCbCr422U10() {
    return glsl::header + glsl::packedBytes + glsl::outputColour + fullRangeToRgb + R"(
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int n = 5 * (p.x / 2);
    uint b4 = rowByte(n + 4, p.y);
    float cb = float(rowByte(n, p.y) * 4u + (b4 >> 6));
    float luma = p.x % 2 == 0 ? float(rowByte(n + 1, p.y) * 4u + ((b4 >> 4) & 3u))
                              : float(rowByte(n + 3, p.y) * 4u + (b4 & 3u));
    float cr = float(rowByte(n + 2, p.y) * 4u + ((b4 >> 2) & 3u));
    vec3 rgb = fullRangeRgb(luma / )" + number(fullScale10) + ", cb / " + number(fullScale10) + " - " +
           number(chromaCentre) + ", cr / " + number(fullScale10) + " - " + number(chromaCentre) + R"();
    fragColor = outputColour(clamp(rgb, 0.0, 1.0));
}
)";
}

// Reads only the top byte of each sample, divided by 255, so the low two bits are dropped and
// chroma8's 8-bit offset applies. An outputSwizzle of exactly 1.0 gives argb order, and any other
// value keeps rgba.
std::string decodeYCbCr422U10ToU8() {
    return glsl::header + glsl::packedBytes + fullRangeToRgb + R"(
uniform float outputSwizzle;

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int n = 5 * (p.x / 2);
    float cb = float(rowByte(n, p.y)) / 255.0;
    float luma = float(rowByte(p.x % 2 == 0 ? n + 1 : n + 3, p.y)) / 255.0;
    float cr = float(rowByte(n + 2, p.y)) / 255.0;
    // The 8-bit output clamps on store.
    vec4 c = vec4(fullRangeRgb(luma, chroma8(cb), chroma8(cr)), 1.0);
    fragColor = outputSwizzle == 1.0 ? c.argb : c;
}
)";
}

}  // namespace Framlith::ycbcr42xShaders
