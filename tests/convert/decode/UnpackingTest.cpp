/*
 * Checks the unpacking table, which turns packed 10-bit DPX filled words, 12-bit DPX packed words
 * and 12-bit SMPTE ST 2110 groups into full frames of 8, 10, 12, 16 and float channels.
 * Parameterised vectors give whole pixels for a few byte layouts. Sample rows pin the depth-change
 * rule for one red sample. An exhaustive test packs every code of each depth into one row and
 * checks each destination type against integer formulas. Two further tests cover the filled word's
 * low bits and the RGB and BGR labels of filled data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "framlith/convert/blocks/DpxFilledBlock.h"
#include "framlith/convert/blocks/Smpte2110Block.h"
#include "framlith/convert/decode/UnpackingTable.h"
#include "tests/convert/decode/DecodeTestSupport.h"

using namespace Tolvane;
using Framlith::UnpackingTable;

namespace {

using F = FrameFormat;
using Bytes = std::vector<std::uint8_t>;
using Vector = testsupport::DecodeVector;

// Two pixels of three 12-bit samples, 72 bits in nine bytes, fill one SMPTE or DPX packed group;
// the vectors below show how each layout orders those bits.
const Bytes nineBytes{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x12};
// Only the first 12 bits are set, so SMPTE yields one full red sample while DPX packed spreads the
// same bits over red and green.
const Bytes topSample{0xFF, 0xF0, 0, 0, 0, 0, 0, 0, 0};

// Each parameter is one DecodeVector holding a name, source and destination formats, rows,
// columns, input bytes and the expected pixels in destination channel order.
class UnpackingVectors : public testing::TestWithParam<Vector> {};

TEST_P(UnpackingVectors, DecodeToTheListedPixels) { testsupport::expectDecodes(UnpackingTable(), GetParam()); }

// In the filled vectors a red of 1023 becomes 255 in U8, 65535 in U16 and 32768 in ARGB_U15plus1,
// so that format's full scale is 32768.
INSTANTIATE_TEST_SUITE_P(Layouts, UnpackingVectors, testing::Values(
    Vector{"filled red to bgra u8", F::RGB_DPX_FILLED(), F::BGRA_U8(), 1, 1, {0x00, 0x00, 0xC0, 0xFF}, {{0, 0, 255, 255}}},
    Vector{"filled red to argb u15plus1", F::RGB_DPX_FILLED(), F::ARGB_U15plus1(), 1, 1, {0x00, 0x00, 0xC0, 0xFF},
           {{32768, 32768, 0, 0}}},
    Vector{"bgr filled to rgb u16", F::BGR_DPX_FILLED(), F::RGB_U16(), 1, 1, {0x00, 0x00, 0xC0, 0xFF}, {{0, 0, 65535}}},
    Vector{"filled all bits to rgb u10", F::RGB_DPX_FILLED(), F::RGB_U10(), 1, 1, {0xFF, 0xFF, 0xFF, 0xFF},
           {{1023, 1023, 1023}}},
    Vector{"smpte to rgb u12", F::RGB_SMPTE_2110(), F::RGB_U12(), 1, 2, nineBytes,
           {{0x123, 0x456, 0x789}, {0xABC, 0xDEF, 0x012}}},
    Vector{"bgr smpte to rgb u12", F::BGR_SMPTE_2110(), F::RGB_U12(), 1, 2, nineBytes,
           {{0x789, 0x456, 0x123}, {0x012, 0xDEF, 0xABC}}},
    Vector{"dpx packed to rgb u12", F::RGB_DPX_PACKED(), F::RGB_U12(), 1, 2, nineBytes,
           {{0x412, 0x563, 0xA78}, {0xBC9, 0x0DE, 0x12F}}},
    Vector{"smpte top sample to bgra f32", F::RGB_SMPTE_2110(), F::BGRA_F32(), 1, 2, topSample,
           {{0.0, 0.0, 1.0, 1.0}, {0.0, 0.0, 0.0, 1.0}}},
    Vector{"dpx packed top bytes to rgb u12", F::RGB_DPX_PACKED(), F::RGB_U12(), 1, 2, topSample,
           {{255, 15, 0}, {0, 0, 0}}},
    Vector{"dpx packed top bytes to rgb u8", F::RGB_DPX_PACKED(), F::RGB_U8(), 1, 2, topSample, {{15, 0, 0}, {0, 0, 0}}},
    // One block per row: pixel 1 of each block lands in column 1.
    Vector{"smpte two pixels wide", F::RGB_SMPTE_2110(), F::RGB_U12(), 2, 2,
           {0x00, 0x10, 0x02, 0x00, 0x30, 0x04, 0x00, 0x50, 0x06, 0x00, 0x70, 0x08, 0x00, 0x90, 0x0A, 0x00, 0xB0, 0x0C},
           {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}}));

// One red sample of the given depth, 10 or 12, with the red value expected in the destination.
struct SampleRow {
    int bits;
    FrameFormat destination;
    std::uint32_t sample;
    double expected;
    // Gives gtest a readable parameter name in failure output.
    friend void PrintTo(const SampleRow& row, std::ostream* os) {
        *os << row.bits << "-bit " << row.sample << " to " << toString(row.destination);
    }
};

// A frame whose one pixel has the sample in red only.
PackedFrame redSampleFrame(int bits, std::uint32_t sample) {
    // The buffer holds one block: a 4-byte DPX filled word for 10 bits, otherwise a 9-byte SMPTE
    // group.
    Bytes bytes(bits == 10 ? Framlith::DpxFilledBlock::byteCount : Framlith::Smpte2110Block::byteCount);
    if (bits == 10) {
        // Green and blue are zero, so only the red channel carries the sample.
        Framlith::DpxFilledBlock{sample, 0, 0}.write(bytes.data());
        return testsupport::packedFrame(F::RGB_DPX_FILLED(), 1, 1, bytes);
    }
    // The first of the six samples is red of pixel 0; pixel 1 stays all zero.
    Framlith::Smpte2110Block{{sample, 0, 0, 0, 0, 0}}.write(bytes.data());
    // An SMPTE group holds two pixels, so the frame is 1 row by 2 columns.
    return testsupport::packedFrame(F::RGB_SMPTE_2110(), 1, 2, bytes);
}

class UnpackedSamples : public testing::TestWithParam<SampleRow> {};

TEST_P(UnpackedSamples, FollowTheDestinationRule) {
    const SampleRow& row = GetParam();
    const FullFrame output = testsupport::convertWith(UnpackingTable(), redSampleFrame(row.bits, row.sample), row.destination);
    const double red = testsupport::channelValue(output.image(), 0, 0, testsupport::channelPosition(row.destination, 'R'));
    // Integer destinations must match exactly; float ones may differ by 1e-7.
    EXPECT_NEAR(red, row.expected, row.destination.channelType == ChannelType::F32 ? 1e-7 : 0.0);
}

// For example, 8-bit truncation maps 10-bit 4 to 4 >> 2 = 1 and 12-bit 2047 to 2047 >> 4 = 127.
// Rounding maps 10-bit 512 to U16 as (2·512·65535 + 1023) / 2046 = 32800.
INSTANTIATE_TEST_SUITE_P(Codes, UnpackedSamples, testing::Values(
    // 8-bit outputs truncate to the sample's top bits.
    SampleRow{10, F::RGB_U8(), 3, 0}, SampleRow{10, F::RGB_U8(), 4, 1}, SampleRow{10, F::RGB_U8(), 1023, 255},
    SampleRow{12, F::RGB_U8(), 15, 0}, SampleRow{12, F::RGB_U8(), 16, 1}, SampleRow{12, F::RGB_U8(), 4095, 255},
    SampleRow{12, F::RGB_U8(), 2047, 127},
    // 16-bit outputs take the nearest integer.
    SampleRow{10, F::RGB_U16(), 1, 64}, SampleRow{10, F::RGB_U16(), 512, 32800},
    SampleRow{10, F::RGB_U16(), 1023, 65535}, SampleRow{12, F::RGB_U16(), 1, 16},
    SampleRow{12, F::RGB_U16(), 2048, 32776}, SampleRow{12, F::RGB_U16(), 4095, 65535},
    SampleRow{10, F::ARGB_U15plus1(), 511, 16368}, SampleRow{10, F::ARGB_U15plus1(), 512, 16400},
    SampleRow{10, F::ARGB_U15plus1(), 1023, 32768}, SampleRow{12, F::ARGB_U15plus1(), 2048, 16388},
    SampleRow{12, F::ARGB_U15plus1(), 4095, 32768},
    SampleRow{10, F::BGRA_F32(), 512, 0.50048876}, SampleRow{12, F::BGRA_F32(), 4095, 1.0}));

// Every code of both sample depths into every destination type, against integer references.
TEST(UnpackedSamples, EveryCodeMatchesItsIntegerReference) {
    for (int bits : {10, 12}) {
        // maximum is 1023 or 4095, and each code gets its own column, so the row is 1024 or 4096
        // pixels wide.
        const std::uint32_t maximum = (1u << bits) - 1;
        const int pixels = static_cast<int>(maximum + 1);
        Bytes bytes;
        // A filled word holds one pixel, so 10-bit steps by 1; an SMPTE group holds two, s and s +
        // 1, so 12-bit steps by 2 and column s still holds code s.
        for (std::uint32_t s = 0; s <= maximum; s += bits == 10 ? 1 : 2) {
            if (bits == 10) {
                // insert returns an iterator to the new zero bytes, and the block is written in
                // place there.
                Framlith::DpxFilledBlock{s, s, s}.write(&*bytes.insert(bytes.end(), 4, 0));
            } else {
                Framlith::Smpte2110Block{{s, s, s, s + 1, s + 1, s + 1}}.write(&*bytes.insert(bytes.end(), 9, 0));
            }
        }
        const PackedFrame input =
            testsupport::packedFrame(bits == 10 ? F::RGB_DPX_FILLED() : F::RGB_SMPTE_2110(), 1, pixels, bytes);
        const FrameFormat sameDepth = bits == 10 ? F::RGB_U10() : F::RGB_U12();
        // The list covers U8 truncation, same-depth copy, the two rounded integer scales and
        // float.
        for (const FrameFormat& destination : {F::RGB_U8(), sameDepth, F::ARGB_U15plus1(), F::BGRA_U16(), F::BGRA_F32()}) {
            const FullFrame output = testsupport::convertWith(UnpackingTable(), input, destination);
            const double fullScale = fullScaleValue(destination.channelType);
            for (std::uint32_t s = 0; s <= maximum; ++s) {
                double expected = 0;
                switch (destination.channelType) {
                // Drop the low bits: 2 for 10-bit and 4 for 12-bit.
                case ChannelType::U8: expected = s >> (bits - 8); break;
                // Rounded to float first because the output channel is float and the comparison is
                // exact.
                case ChannelType::F32: expected = static_cast<float>(static_cast<double>(s) / maximum); break;
                case ChannelType::U10:
                case ChannelType::U12: expected = s; break;
                default: {
                    const auto out = static_cast<std::uint64_t>(fullScale);
                    // This is floor(s·out / maximum + 1/2) in integers. For example, 12-bit 2048
                    // to U16 gives (2·2048·65535 + 4095) / 8190 = 32776.
                    expected = static_cast<double>((2 * s * out + maximum) / (2 * maximum));
                }
                }
                // Every block wrote the same code into R, G and B, so all three channels must hold
                // the same expected value.
                for (char channel : {'R', 'G', 'B'}) {
                    ASSERT_EQ(testsupport::channelValue(output.image(), 0, static_cast<int>(s),
                                                        testsupport::channelPosition(destination, channel)),
                              expected)
                        << bits << "-bit " << s << " to " << toString(destination) << " " << channel;
                }
            }
        }
    }
}

// Bits 1-0 of a filled word are not part of any sample.
TEST(DpxFilledUnpack, IgnoresTheTwoLowBitsInEveryDestination) {
    // Only the word's two low bits are set, so every sample field is zero.
    const PackedFrame input = testsupport::packedFrame(F::RGB_DPX_FILLED(), 1, 1, {0x03, 0x00, 0x00, 0x00});
    // Table keys are (destination, source) pairs; only entries whose source is RGB_DPX_FILLED are
    // run, each with its own destination.
    for (const auto& [key, convert] : UnpackingTable()) {
        if (key.second != F::RGB_DPX_FILLED()) {
            continue;
        }
        const FullFrame output = convert(input, key.first);
        for (char channel : {'R', 'G', 'B'}) {
            EXPECT_EQ(testsupport::channelValue(output.image(), 0, 0, testsupport::channelPosition(key.first, channel)), 0)
                << toString(key.first) << " " << channel;
        }
    }
}

TEST(DpxFilledUnpack, RgbToBgrEqualsBgrToRgb) {
    // The same noise bytes are relabelled as BGR below.
    const PackedFrame rgb = testsupport::noiseFrame(F::RGB_DPX_FILLED(), 4, 6, 5);
    const PackedFrame bgr = testsupport::packedFrame(
        F::BGR_DPX_FILLED(), 4, 6, Bytes(rgb.image().datastart, rgb.image().dataend));
    // Reading RGB into BGR_U8 and reading the relabelled bytes as BGR into RGB_U8 swap red and
    // blue twice, so both outputs must be byte-identical.
    EXPECT_TRUE(testsupport::sameBytes(testsupport::convertWith(UnpackingTable(), rgb, F::BGR_U8()).image(),
                                       testsupport::convertWith(UnpackingTable(), bgr, F::RGB_U8()).image()));
}

}  // namespace
