#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The parts of a media file, crafted byte by byte in file order (little-endian).
struct MediaFileParts {
    std::string magic = "9qx ";
    std::uint8_t headerByte4 = 1;
    std::uint8_t headerByte5 = 1;
    std::uint8_t headerVersion = 1;
    std::uint8_t headerByte7 = 0;
    std::uint32_t code = 0x200;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t frameWidth = 0;
    std::uint16_t headerWord1 = 1;
    std::uint16_t frameHeight = 0;
    std::vector<unsigned char> pixels;
};

// byteCount at most 8.
inline void appendLittleEndian(std::vector<unsigned char>& bytes, std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The whole file; the header extension (20 zero bytes) is present when the version is above 1.
inline std::vector<unsigned char> mediaFileBytes(const MediaFileParts& parts) {
    std::vector<unsigned char> bytes(parts.magic.begin(), parts.magic.end());
    for (std::uint8_t b : {parts.headerByte4, parts.headerByte5, parts.headerVersion, parts.headerByte7})
        bytes.push_back(b);
    appendLittleEndian(bytes, parts.code, 4);
    appendLittleEndian(bytes, parts.width, 2);
    appendLittleEndian(bytes, 0, 2);
    appendLittleEndian(bytes, parts.height, 2);
    appendLittleEndian(bytes, 0, 2);
    if (parts.headerVersion > 1) bytes.insert(bytes.end(), 20, 0);
    appendLittleEndian(bytes, parts.frameWidth, 2);
    appendLittleEndian(bytes, parts.headerWord1, 2);
    appendLittleEndian(bytes, parts.frameHeight, 2);
    appendLittleEndian(bytes, 0, 2);
    bytes.insert(bytes.end(), parts.pixels.begin(), parts.pixels.end());
    return bytes;
}

// A file of an 8-bit full format whose two headers agree; pixel byte i is (i * 7 + seed) mod 256,
// so every byte differs from its neighbours.
inline MediaFileParts eightBitFile(std::uint32_t code, int channels, std::uint16_t width, std::uint16_t height,
                                   unsigned seed = 0) {
    MediaFileParts parts;
    parts.code = code;
    parts.width = parts.frameWidth = width;
    parts.height = parts.frameHeight = height;
    parts.pixels.resize(static_cast<std::size_t>(width) * height * channels);
    for (std::size_t i = 0; i < parts.pixels.size(); ++i) parts.pixels[i] = static_cast<unsigned char>(i * 7 + seed);
    return parts;
}

}  // namespace testsupport
