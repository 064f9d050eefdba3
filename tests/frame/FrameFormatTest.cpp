/*
 * Tests FrameFormat, whose value is a colourspace, a channel type, a pixel packing and a channel
 * format text. A table checks every preset's printed name and block layout. Other tests show that
 * unknown enumeration values print as unsigned numbers and that ordering is strict, comparing
 * colourspace, then channel type, then packing, then channel format. They also show presets are
 * distinct set keys, format pairs order destination first, and each channel type has its
 * full-scale value.
 */
#include "framlith/frame/FrameFormat.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/Presets.h"

using namespace Tolvane;

namespace {

// bytes and values are counted per packing block; rows and cols give the block's size in pixels.
struct PresetRow {
    friend void PrintTo(const PresetRow& row, std::ostream* os) { *os << row.text; }
    FrameFormat format;
    const char* text;
    std::uint32_t bytes, values, rows, cols;
};

class PresetFields : public testing::TestWithParam<PresetRow> {};

TEST_P(PresetFields, PrintsAndPacksAsTabled) {
    const PresetRow& row = GetParam();
    EXPECT_EQ(toString(row.format), row.text);
    EXPECT_EQ(row.format.packing.bytesPerBlock().value(), row.bytes);
    EXPECT_EQ(row.format.packing.valuesPerBlock().value(), row.values);
    EXPECT_EQ(row.format.packing.blockSize().first.value(), row.rows);
    EXPECT_EQ(row.format.packing.blockSize().second.value(), row.cols);
}

using F = FrameFormat;
// Worked example: RGB_DPX_PACKED packs a 1x2 block of two 12-bit RGB pixels, 6 values of 12 bits,
// into 72 bits or 9 bytes; the DXT formats cover 4x4 pixels, 48 values for three channels.
INSTANTIATE_TEST_SUITE_P(AllPresets, PresetFields, testing::Values(
    PresetRow{F::ARGB_U15plus1(), "RGBA_U15plus1_ARGB", 8, 4, 1, 1},
    PresetRow{F::ARGB_U8(), "RGBA_U8_ARGB", 4, 4, 1, 1},
    PresetRow{F::BGRA_F32(), "RGBA_F32_BGRA", 16, 4, 1, 1},
    PresetRow{F::BGRA_U16(), "RGBA_U16_BGRA", 8, 4, 1, 1},
    PresetRow{F::BGRA_U8(), "RGBA_U8_BGRA", 4, 4, 1, 1},
    PresetRow{F::BGR_F32(), "RGB_F32_BGR", 12, 3, 1, 1},
    PresetRow{F::BGR_U10(), "RGB_U10_BGR", 6, 3, 1, 1},
    PresetRow{F::BGR_U12(), "RGB_U12_BGR", 6, 3, 1, 1},
    PresetRow{F::BGR_U16(), "RGB_U16_BGR", 6, 3, 1, 1},
    PresetRow{F::BGR_U8(), "RGB_U8_BGR", 3, 3, 1, 1},
    PresetRow{F::RGBA_U8(), "RGBA_U8_RGBA", 4, 4, 1, 1},
    PresetRow{F::RGB_F32(), "RGB_F32_RGB", 12, 3, 1, 1},
    PresetRow{F::RGB_U10(), "RGB_U10_RGB", 6, 3, 1, 1},
    PresetRow{F::RGB_U12(), "RGB_U12_RGB", 6, 3, 1, 1},
    PresetRow{F::RGB_U15plus1(), "RGB_U15plus1_RGB", 6, 3, 1, 1},
    PresetRow{F::RGB_U16(), "RGB_U16_RGB", 6, 3, 1, 1},
    PresetRow{F::RGB_U8(), "RGB_U8_RGB", 3, 3, 1, 1},
    PresetRow{F::CoCgAY_U8(), "YCoCgA_U8_CoCgAY", 4, 4, 1, 1},
    PresetRow{F::BGR_DPX_FILLED(), "RGB_U10_BGR-DPX-FILLED", 4, 3, 1, 1},
    PresetRow{F::RGB_DPX_FILLED(), "RGB_U10_RGB-DPX-FILLED", 4, 3, 1, 1},
    PresetRow{F::BGR_DPX_PACKED(), "RGB_U12_BGR-DPX-PACKED", 9, 6, 1, 2},
    PresetRow{F::RGB_DPX_PACKED(), "RGB_U12_RGB-DPX-PACKED", 9, 6, 1, 2},
    PresetRow{F::BGR_SMPTE_2110(), "RGB_U12_BGR-SMPTE-2110", 9, 6, 1, 2},
    PresetRow{F::RGB_SMPTE_2110(), "RGB_U12_RGB-SMPTE-2110", 9, 6, 1, 2},
    PresetRow{F::RGB_DXT1(), "RGB_U8_RGB-DXT1", 8, 48, 4, 4},
    PresetRow{F::YCoCg_DXT5(), "YCoCg_U8_YCoCg-DXT5", 16, 48, 4, 4},
    PresetRow{F::YUYV_422(), "YCbCr_ITU_T871_U8_YUYV-422", 4, 4, 1, 2},
    PresetRow{F::YCbCr422_U10(), "YCbCr_ITU_T871_U10_9QX-422", 5, 4, 1, 2},
    PresetRow{F::YCbCr420_U8(), "YCbCr_ITU_T871_U8_9QX-420", 6, 6, 2, 2},
    PresetRow{F::YCbCrA4224_U12(), "YCbCrA_ITU_T871_U12_9QX-4224-HYBRID", 8, 6, 1, 2}));

// 0xFFFFFFFF prints as 4294967295, not -1, and an unknown colourspace replaces only its own field
// in a format's text.
TEST(FrameFormat, UnknownEnumerationValuesPrintUnsigned) {
    EXPECT_EQ(toString(static_cast<Colourspace>(6)), "(Unknown Colourspace 6)");
    EXPECT_EQ(toString(static_cast<ChannelType>(0xFFFFFFFFu)), "(Unknown ChannelType 4294967295)");
    FrameFormat odd = F::RGB_U8();
    odd.colourspace = static_cast<Colourspace>(9);
    EXPECT_EQ(toString(odd), "(Unknown Colourspace 9)_U8_RGB");
}

struct OrderRow {
    friend void PrintTo(const OrderRow& row, std::ostream* os) { *os << toString(row.less) << "<" << toString(row.greater); }
    FrameFormat less;
    FrameFormat greater;
};

class Ordering : public testing::TestWithParam<OrderRow> {};

// Each row must be less in one direction only, and != and FrameFormatLess must agree with <.
TEST_P(Ordering, IsStrictAndDecidedByFirstDifference) {
    const OrderRow& row = GetParam();
    EXPECT_TRUE(row.less < row.greater);
    EXPECT_FALSE(row.greater < row.less);
    EXPECT_TRUE(row.less != row.greater);
    EXPECT_TRUE(FrameFormatLess{}(row.less, row.greater));
}

// Takes the format by value, so the preset passed in stays as it was.
FrameFormat withChannelFormat(FrameFormat f, const char* channelFormat) {
    f.channelFormat = channelFormat;
    return f;
}

// In the prefix rows "BGR" orders before "BGRA" and "RGB" before "RGBA", a text that is a prefix
// of a longer one comparing less.
INSTANTIATE_TEST_SUITE_P(Cases, Ordering, testing::Values(
    OrderRow{F::BGR_DPX_FILLED(), F::BGR_DPX_PACKED()},            // channel type U10 before U12
    OrderRow{F::RGB_U8(), F::BGR_F32()},                           // channel type before channel format
    OrderRow{F::RGB_DPX_PACKED(), F::RGB_SMPTE_2110()},            // differ only in the channel format
    OrderRow{withChannelFormat(F::BGRA_U8(), "BGR"), F::BGRA_U8()},  // a prefix orders first
    OrderRow{F::ARGB_U8(), F::BGRA_U8()},
    OrderRow{withChannelFormat(F::RGBA_U8(), "RGB"), F::RGBA_U8()},
    OrderRow{F::BGR_U8(), F::RGBA_U8()},                           // colourspace first
    OrderRow{F::BGR_DPX_FILLED(), F::BGR_U10()}));                 // packing before channel format

TEST(FrameFormat, PresetsAreDistinctKeysAndIndependentValues) {
    std::set<FrameFormat, FrameFormatLess> keys;
    for (const auto& preset : testsupport::allPresets()) {
        // insert returns false for a key already present, so any two presets that compare equal
        // fail here.
        EXPECT_TRUE(keys.insert(preset.format).second) << preset.name;
        EXPECT_FALSE(preset.format < preset.format) << preset.name;
    }
    // Changing a copy of a preset leaves the next call to that preset untouched.
    FrameFormat changed = F::RGB_U8();
    changed.channelFormat = "XYZ";
    EXPECT_EQ(F::RGB_U8().channelFormat, "RGB");
}

TEST(FrameFormat, PairsOrderByDestinationThenSource) {
    // The first member is the destination and the second the source, the same {output, input}
    // order the processor tables use as keys.
    const FrameFormatPair a{F::RGB_U8(), F::BGRA_F32()};
    const FrameFormatPair b{F::RGB_U8(), F::RGB_F32()};
    const FrameFormatPair c{F::BGRA_F32(), F::RGB_U8()};
    EXPECT_TRUE(b < a);  // same destination: source RGB (colourspace 0) before RGBA
    EXPECT_TRUE(a < c);  // destination decides first
}

// Unsigned types reach 2^n - 1, for example U10 at 1023, except U15plus1, whose full scale is
// 32768 or 2^15; F32's full scale is 1.
TEST(FrameFormat, FullScaleValues) {
    EXPECT_EQ(fullScaleValue(ChannelType::U8), 255.0);
    EXPECT_EQ(fullScaleValue(ChannelType::U10), 1023.0);
    EXPECT_EQ(fullScaleValue(ChannelType::U12), 4095.0);
    EXPECT_EQ(fullScaleValue(ChannelType::U15plus1), 32768.0);
    EXPECT_EQ(fullScaleValue(ChannelType::U16), 65535.0);
    EXPECT_EQ(fullScaleValue(ChannelType::F32), 1.0);
}

TEST(LibraryVersion, IsTheElevenCharacterText) {
    EXPECT_EQ(Framlith::libraryVersion(), "0.1.31 Beta");
}

}  // namespace
