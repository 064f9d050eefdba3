#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "framlith/frame/FrameFormat.h"

namespace Tolvane {

// The OpenGL texture format of one frame format: how the texture stores it and how its pixel
// data is given to and taken from OpenGL.
struct OpenGlType {
public:
    OpenGlType(std::uint32_t internalFormat, std::uint32_t pixelFormat, std::uint32_t dataType);

    // (internal format, its channel count)
    std::pair<std::uint32_t, std::uint32_t> internalFormat() const { return {internalFormat_, internalChannels_}; }
    std::uint32_t pixelFormat() const { return pixelFormat_; }
    // (data type of one transferred value, its size in bytes)
    std::pair<std::uint32_t, std::uint64_t> dataType() const { return {dataType_, dataTypeSize_}; }

    std::uint32_t internalChannels() const { return internalChannels_; }
    std::uint64_t dataTypeSize() const { return dataTypeSize_; }

private:
    std::uint32_t internalFormat_;
    std::uint32_t internalChannels_;
    std::uint32_t pixelFormat_;
    std::uint32_t dataType_;
    std::uint64_t dataTypeSize_;
};

using OpenGlTypeTable = std::map<FrameFormat, OpenGlType, FrameFormatLess>;

const OpenGlTypeTable& fullTextureOpenGlTypes();
const OpenGlTypeTable& packedTextureOpenGlTypes();

// Whether the format has a full texture type (else it is a packed one or has no texture type).
bool isFullTextureFormat(const FrameFormat& format);

// The table's record for the format; "OpenGL type not defined for frame format " + format otherwise.
OpenGlType openGlTypeFor(const FrameFormat& format, const OpenGlTypeTable& table);

std::uint32_t channelCountOf(std::uint32_t internalFormat);
std::uint64_t dataTypeSize(std::uint32_t dataType);

}  // namespace Tolvane
