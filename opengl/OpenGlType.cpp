/*
 * Maps frame formats to the OpenGL formats used to store and transfer them, in two fixed lookup
 * tables: one for formats kept as one texel per pixel, one for packed formats whose bytes travel
 * as 8-bit BGRA texels. Each OpenGlType works out its channel count and per-value byte size from
 * the OpenGL enums when it is constructed, so an unsupported enum throws when a table is first
 * built. Callers use isFullTextureFormat to choose a table and pass that table to openGlTypeFor,
 * which throws for any format the table lacks.
 */
#include "framlith/opengl/OpenGlType.h"

#include <stdexcept>
#include <string>

#include "framlith/opengl/OpenGlApi.h"

namespace Tolvane {

using namespace Framlith::openGlEntryPoints;

// Both derived fields come from the parameters, not from other members, so member order does not
// matter; e.g. (GL_RGBA32F, GL_BGRA, GL_UNSIGNED_SHORT) gives 4 channels and 2 bytes per value.
OpenGlType::OpenGlType(std::uint32_t internalFormat, std::uint32_t pixelFormat, std::uint32_t dataType)
    : internalFormat_(internalFormat), internalChannels_(channelCountOf(internalFormat)), pixelFormat_(pixelFormat),
      dataType_(dataType), dataTypeSize_(Tolvane::dataTypeSize(dataType)) {}

// Built once, on the first call, and shared by every later caller.
const OpenGlTypeTable& fullTextureOpenGlTypes() {
    using F = FrameFormat;
    // clang-format off
    static const OpenGlTypeTable table{
        {F::RGB_U8(),        {GL_RGBA,    GL_RGBA, GL_UNSIGNED_BYTE}},
        {F::BGR_U8(),        {GL_RGBA,    GL_BGRA, GL_UNSIGNED_BYTE}},
        {F::BGR_U10(),       {GL_RGBA32F, GL_BGRA, GL_UNSIGNED_SHORT}},
        {F::RGBA_U8(),       {GL_RGBA,    GL_RGBA, GL_UNSIGNED_BYTE}},
        {F::BGRA_U8(),       {GL_RGBA,    GL_BGRA, GL_UNSIGNED_BYTE}},
        {F::ARGB_U8(),       {GL_RGBA,    GL_RGBA, GL_UNSIGNED_BYTE}},
        {F::ARGB_U15plus1(), {GL_RGBA32F, GL_RGBA, GL_UNSIGNED_SHORT}},
        {F::BGRA_U16(),      {GL_RGBA32F, GL_BGRA, GL_UNSIGNED_SHORT}},
        {F::BGRA_F32(),      {GL_RGBA32F, GL_BGRA, GL_FLOAT}},
    };
    // clang-format on
    return table;
}

const OpenGlTypeTable& packedTextureOpenGlTypes() {
    using F = FrameFormat;
    // Every packed format shares this type, so each of its texels carries four bytes of the packed
    // stream.
    static const OpenGlType bytes{GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE};
    static const OpenGlTypeTable table{
        {F::RGB_DPX_PACKED(), bytes}, {F::BGR_DPX_PACKED(), bytes}, {F::RGB_SMPTE_2110(), bytes},
        {F::BGR_SMPTE_2110(), bytes}, {F::YUYV_422(), bytes},       {F::YCbCr422_U10(), bytes},
        {F::YCoCg_DXT5(), bytes},
    };
    return table;
}

// Only the full table is checked, so a format in neither table returns false, exactly as a packed
// one does.
bool isFullTextureFormat(const FrameFormat& format) {
    return fullTextureOpenGlTypes().count(format) != 0;
}

OpenGlType openGlTypeFor(const FrameFormat& format, const OpenGlTypeTable& table) {
    const auto found = table.find(format);
    if (found == table.end())
        throw std::runtime_error("OpenGL type not defined for frame format " + toString(format));
    return found->second;
}

// GL_RGBA32F counts as 4 channels, like GL_RGBA; any enum not listed throws, and the message shows
// it as a signed value.
std::uint32_t channelCountOf(std::uint32_t internalFormat) {
    switch (internalFormat) {
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_ALPHA:
        return 1;
    case GL_RGB:
        return 3;
    case GL_RGBA:
    case GL_RGBA32F:
        return 4;
    default:
        throw std::runtime_error("Could not determine channel count for OpenGL internal format " +
                                 std::to_string(static_cast<std::int32_t>(internalFormat)));
    }
}

// The size in bytes of one component value, not of a whole pixel; GL_HALF_FLOAT counts as 2.
std::uint64_t dataTypeSize(std::uint32_t dataType) {
    switch (dataType) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
    case GL_HALF_FLOAT:
        return 2;
    case GL_INT:
    case GL_UNSIGNED_INT:
    case GL_FLOAT:
    case GL_FIXED:
        return 4;
    case GL_DOUBLE:
        return 8;
    default:
        throw std::runtime_error("Could not determine size of OpenGL data type " + std::to_string(dataType));
    }
}

}  // namespace Tolvane
