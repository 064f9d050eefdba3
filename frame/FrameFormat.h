/*
 * Declares the frame-format vocabulary. Two enums name the colourspace and channel type.
 * PixelPacking records how many bytes and sample values one block of pixels takes, and the block's
 * rows and columns. FrameFormat joins these with a channel-order string and provides equality,
 * ordering and named constants. FrameFormatPair and FrameFormatLess let formats serve as keys in
 * ordered maps, with the destination format first.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace Tolvane {

// The values index the name table in FrameFormat.cpp, so a new entry needs a matching name there.
enum class Colourspace : std::uint32_t {
    RGB = 0,
    RGBA = 1,
    YCbCr_ITU_T871 = 2,
    YCbCrA_ITU_T871 = 3,
    YCoCg = 4,
    YCoCgA = 5,
};

// The values index the name and full-scale table; U15plus1 has full scale 32768.
enum class ChannelType : std::uint32_t {
    U8 = 0,
    U10 = 1,
    U12 = 2,
    U15plus1 = 3,
    U16 = 4,
    F32 = 5,
};

std::string toString(Colourspace colourspace);
std::string toString(ChannelType channelType);

// Sample value that stands for full intensity (1.0); 0 for an unknown type.
double fullScaleValue(ChannelType channelType);

// Small value wrapper returned by the packing and texture size getters.
template <typename T>
class Quantity {
public:
    // Explicit, so a raw integer cannot be passed where a Quantity is wanted.
    constexpr explicit Quantity(T value) : value_(value) {}
    constexpr T value() const { return value_; }
    constexpr bool operator==(const Quantity& other) const { return value_ == other.value_; }
    constexpr bool operator!=(const Quantity& other) const { return value_ != other.value_; }

private:
    T value_;
};

struct BlockSize {
    std::uint32_t rows;
    std::uint32_t columns;
};

// Example: a pair block of 9 bytes and 6 values spans one row and two columns, so a row of 1920
// pixels holds 960 blocks.
class PixelPacking {
public:
    constexpr PixelPacking(std::uint32_t bytesPerBlock, std::uint32_t valuesPerBlock, BlockSize blockSize)
        : bytesPerBlock_(bytesPerBlock), valuesPerBlock_(valuesPerBlock),
          blockRows_(blockSize.rows), blockColumns_(blockSize.columns) {}

    constexpr Quantity<std::uint32_t> bytesPerBlock() const { return Quantity<std::uint32_t>(bytesPerBlock_); }
    constexpr Quantity<std::uint32_t> valuesPerBlock() const { return Quantity<std::uint32_t>(valuesPerBlock_); }
    // Returns rows then columns, wrapped in Quantity; blockRows and blockColumns give the same
    // numbers unwrapped.
    constexpr std::pair<Quantity<std::uint32_t>, Quantity<std::uint32_t>> blockSize() const {
        return {Quantity<std::uint32_t>(blockRows_), Quantity<std::uint32_t>(blockColumns_)};
    }
    constexpr std::uint32_t blockRows() const { return blockRows_; }
    constexpr std::uint32_t blockColumns() const { return blockColumns_; }

private:
    std::uint32_t bytesPerBlock_;
    std::uint32_t valuesPerBlock_;
    std::uint32_t blockRows_;
    std::uint32_t blockColumns_;
};

struct FrameFormat {
    Colourspace colourspace;
    ChannelType channelType;
    PixelPacking packing;
    // Part of equality and ordering, so two formats with the same numbers but different channel
    // orders differ.
    std::string channelFormat;

    bool operator==(const FrameFormat& other) const;
    bool operator!=(const FrameFormat& other) const { return !(*this == other); }
    bool operator<(const FrameFormat& other) const;

    static FrameFormat ARGB_U15plus1();
    static FrameFormat ARGB_U8();
    static FrameFormat BGRA_F32();
    static FrameFormat BGRA_U16();
    static FrameFormat BGRA_U8();
    static FrameFormat BGR_F32();
    static FrameFormat BGR_U10();
    static FrameFormat BGR_U12();
    static FrameFormat BGR_U16();
    static FrameFormat BGR_U8();
    static FrameFormat RGBA_U8();
    static FrameFormat RGB_F32();
    static FrameFormat RGB_U10();
    static FrameFormat RGB_U12();
    static FrameFormat RGB_U15plus1();
    static FrameFormat RGB_U16();
    static FrameFormat RGB_U8();
    static FrameFormat CoCgAY_U8();
    static FrameFormat BGR_DPX_FILLED();
    static FrameFormat RGB_DPX_FILLED();
    static FrameFormat BGR_DPX_PACKED();
    static FrameFormat RGB_DPX_PACKED();
    static FrameFormat BGR_SMPTE_2110();
    static FrameFormat RGB_SMPTE_2110();
    static FrameFormat RGB_DXT1();
    static FrameFormat YCoCg_DXT5();
    static FrameFormat YUYV_422();
    static FrameFormat YCbCr422_U10();
    static FrameFormat YCbCr420_U8();
    static FrameFormat YCbCrA4224_U12();
};

// A comparator object for maps and sets that take their ordering as a type.
struct FrameFormatLess {
    bool operator()(const FrameFormat& a, const FrameFormat& b) const { return a < b; }
};

// Destination first, source second.
using FrameFormatPair = std::pair<FrameFormat, FrameFormat>;

std::string toString(const FrameFormat& format);

}  // namespace Tolvane

namespace Framlith {

std::string libraryVersion();

}  // namespace Framlith
