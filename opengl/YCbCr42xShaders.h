#pragma once

#include <string>

// Fragment shaders of TextureRGBtoYCbCr42x and TextureYCbCr42xToRGB: full-range ITU-T T.871 Y'CbCr
// in the "YUYV-422" and "9QX-422" block layouts.
namespace Framlith::ycbcr42xShaders {

// RGB texels (uniforms inputRange, inputSwizzle) to "YUYV-422": one texel per block of two pixels.
std::string encodeYuyv422();
// RGB texels to "9QX-422": four 5-byte blocks in five texels per eight pixels.
std::string encodeYCbCr422U10();
// "YUYV-422" to one texel per pixel (uniforms outputRange, outputSwizzle).
std::string decodeYuyv422();
// "9QX-422" with all ten bits of each sample.
std::string decodeYCbCr422U10();
// "9QX-422" from the top eight bits of each sample, for 8-bit outputs (uniform outputSwizzle).
std::string decodeYCbCr422U10ToU8();

}  // namespace Framlith::ycbcr42xShaders
