#pragma once

#include <string>

// Fragment shaders of TextureToFullFrame and TextureToPackedFrame: the 12-bit RGB packings, whose
// rows are one continuous stream of 12-bit samples, three per pixel; least significant bits first
// for DPX packed, most significant bits first for SMPTE ST 2110.
namespace Framlith::packingShaders {

// The packed stream to one texel per pixel (uniforms inputSwizzle, outputRange, outputSwizzle).
std::string unpackDpxPacked();
std::string unpackSmpte2110();
// One texel per pixel to the packed stream (uniforms inputRange, inputSwizzle, outputSwizzle).
std::string packDpxPacked();
std::string packSmpte2110();

}  // namespace Framlith::packingShaders
