#pragma once

#include <string>

// Fragment shaders of TextureColourspace: 8-bit three-value pixels packed four values to a texel,
// to and from one texel per pixel.
namespace Framlith::colourspaceShaders {

// Three-value RGB pixels (transferred as RGBA) to one texel per pixel holding red, green, blue, 1.
std::string unpackRgb();
// Three-value BGR pixels (transferred as BGRA) to one texel per pixel holding red, green, blue, 1.
std::string unpackBgr();
// One texel per pixel to three-value RGB pixels (transferred as RGBA); alpha is dropped.
std::string packRgb();
// One texel per pixel to three-value BGR pixels (transferred as BGRA); alpha is dropped.
std::string packBgr();

}  // namespace Framlith::colourspaceShaders
