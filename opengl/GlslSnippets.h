#pragma once

#include <string>

// Pieces of GLSL 3.30 that the fragment shaders of the GPU processors share. Every shader runs once
// per output texel at gl_FragCoord (x + 0.5, y + 0.5) and reads row y of the input texture `tex` on
// unit 0 with texelFetch, so every read is one whole texel.
namespace Framlith::glsl {

// A float literal of the shortest text that reads back as `value` ("1.402", "255.0").
std::string number(double value);

// Version, the texture coordinate from quadVertexShader, the output fragColor and the input `tex`.
extern const std::string header;

// pixelAt(x, y): texel x of row y of a full texture, x clamped to the row; texels past the frame's
// width only ever fill the unused end of an output row.
extern const std::string pixelFetch;

// rowByte(n, y): byte n of row y of a packed texture (bytes are transferred as BGRA: byte 4t sits in
// b of texel t, 4t + 1 in g, 4t + 2 in r, 4t + 3 in a). bytesToFragment(b0, b1, b2, b3): the
// fragment that stores those four bytes in the same layout.
extern const std::string packedBytes;

// main() of a shader that writes packed bytes: each fragment stores bytes 4x to 4x + 3 of its row,
// byte n computed by the shader's own outputByte(n, y).
extern const std::string writeOutputBytes;

// quantise(v, M): floor(v x M + 0.5) with v clamped to 0..1 and NaN taken as 0, computed exactly
// from the float's bits as the CPU converters compute it in double precision.
extern const std::string quantise;

// scaledInput(c): a fetched texel scaled by the uniform inputRange. A U15plus1 texture (range
// 65535 / 32768) holds code / 65535; it is snapped back to its code and divided by 32768, so the
// value is the exact code / 32768 of the CPU converters.
extern const std::string scaledInput;

// inputRgb(x, y): red, green and blue of pixel x of row y, scaled as scaledInput does; when the
// uniform inputSwizzle is 1 the texture is "ARGB" and holds alpha in r. Needs pixelFetch and
// scaledInput before it.
extern const std::string inputRgb;

// outputColour(rgb): (rgb, 1) times the uniform outputRange, turned into (a, r, g, b) when the
// uniform outputSwizzle is 1 (an "ARGB" output, transferred as RGBA).
extern const std::string outputColour;

}  // namespace Framlith::glsl
