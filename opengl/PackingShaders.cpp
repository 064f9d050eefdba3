#include "framlith/opengl/PackingShaders.h"

#include "framlith/opengl/GlslSnippets.h"

namespace Framlith::packingShaders {
namespace {

// Sample i of the row occupies stream bits 12i to 12i + 11, inside bytes n = 12i / 8 and n + 1.
// The bit order decides how those two bytes are joined and where in them the sample starts.
const std::string dpxSampleFromBytes = R"(
uint sampleFromBytes(uint first, uint second, int offset) {
    return ((first | second << 8) >> uint(offset)) & 0xFFFu;
}
)";
const std::string smpteSampleFromBytes = R"(
uint sampleFromBytes(uint first, uint second, int offset) {
    return ((first << 8 | second) >> uint(4 - offset)) & 0xFFFu;
}
)";

std::string unpack(const std::string& sampleFromBytes) {
    return glsl::header + glsl::packedBytes + glsl::outputColour + sampleFromBytes + R"(
uniform float inputSwizzle;

uint rowSample(int i, int y) {
    int n = 12 * i / 8;
    return sampleFromBytes(rowByte(n, y), rowByte(n + 1, y), 12 * i % 8);
}

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    int i = 3 * p.x;
    vec3 samples = vec3(float(rowSample(i, p.y)), float(rowSample(i + 1, p.y)), float(rowSample(i + 2, p.y))) / 4095.0;
    // The RGB packings hold red first, the BGR packings blue first.
    fragColor = outputColour(inputSwizzle == 1.0 ? samples : samples.zyx);
}
)";
}

// Byte n of the row holds stream bits 8n to 8n + 7: part of sample i = 8n / 12, from bit 8n % 12 of
// it on, and of sample i + 1.
const std::string dpxByteFromSamples = R"(
uint byteFromSamples(uint first, uint second, int offset) {
    return ((first | second << 12) >> uint(offset)) & 0xFFu;
}
)";
const std::string smpteByteFromSamples = R"(
uint byteFromSamples(uint first, uint second, int offset) {
    return ((first << 12 | second) >> uint(16 - offset)) & 0xFFu;
}
)";

std::string pack(const std::string& byteFromSamples) {
    return glsl::header + glsl::pixelFetch + glsl::scaledInput + glsl::inputRgb + glsl::packedBytes +
           glsl::quantise + byteFromSamples + R"(
uniform float outputSwizzle;

// The 12-bit code of sample i of the row: component i % 3 of pixel i / 3 in the packing's order.
uint rowSample(int i, int y) {
    vec3 rgb = inputRgb(i / 3, y);
    vec3 samples = outputSwizzle == 1.0 ? rgb : rgb.zyx;
    return quantise(samples[i % 3], 4095u);
}

uint outputByte(int n, int y) {
    int i = 8 * n / 12;
    return byteFromSamples(rowSample(i, y), rowSample(i + 1, y), 8 * n % 12);
}
)" + glsl::writeOutputBytes;
}

}  // namespace

std::string unpackDpxPacked() { return unpack(dpxSampleFromBytes); }
std::string unpackSmpte2110() { return unpack(smpteSampleFromBytes); }
std::string packDpxPacked() { return pack(dpxByteFromSamples); }
std::string packSmpte2110() { return pack(smpteByteFromSamples); }

}  // namespace Framlith::packingShaders
