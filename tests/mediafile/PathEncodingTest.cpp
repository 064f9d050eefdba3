/*
 * Tests conversion between byte paths and wide strings. The widening functions decode valid UTF-8
 * and keep any other byte as the unit 0xDC00 plus that byte, for example \xE9 as 0xDCE9. The
 * narrowing functions reverse this and return false when a wide character has no byte form, while
 * the display forms show such a character as '?'. The tests cover every two-byte name, random
 * names, a table of decoding rules and the refusals.
 */
#include "framlith/mediafile/PathEncoding.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using Framlith::displayPath;
using Framlith::displayPathUtf16;
using Framlith::narrowPath;
using Framlith::narrowPathUtf16;
using Framlith::widenPath;
using Framlith::widenPathUtf16;

// The name after a trip through both wide forms: code points (wchar_t here) and UTF-16.
void expectRoundTrips(const std::string& name) {
    std::string back;
    // A false return from narrowPath counts as a failure here, not only a changed result.
    ASSERT_TRUE(narrowPath(widenPath(name), back));
    ASSERT_EQ(back, name);
    ASSERT_TRUE(narrowPathUtf16(widenPathUtf16(name), back));
    ASSERT_EQ(back, name);
}

TEST(PathEncoding, EveryTwoByteNameSurvivesTheWideForms) {
    // 65536 names, covering every pair of byte values including NUL, cut-off lead bytes and lone
    // continuation bytes.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string name{static_cast<char>(first), static_cast<char>(second)};
            SCOPED_TRACE(testing::Message() << first << ' ' << second);
            expectRoundTrips(name);
            // An ASSERT failure only leaves the helper, so this stops the loop at the first
            // failure instead of reporting thousands.
            if (HasFatalFailure()) return;
        }
    }
}

// Random bytes from a set rich in lead and continuation bytes, so that four-byte sequences
// (surrogate pairs in UTF-16) stand next to kept bytes.
TEST(PathEncoding, RandomByteNamesSurviveTheWideForms) {
    // The fixed seed gives the same names on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 12);
    const char interesting[] = {'\xF0', '\xF4', '\x9F', '\x8E', '\x80', '\xBF', '\xED', '\xA0', 'a'};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof interesting - 1);
    for (int i = 0; i < 40000; ++i) {
        std::string name(static_cast<std::size_t>(length(random)), '\0');
        // Even rounds draw only from the chosen bytes, making valid and broken sequences likely;
        // odd rounds use any byte.
        for (char& c : name) c = i % 2 ? static_cast<char>(byte(random)) : interesting[pick(random)];
        expectRoundTrips(name);
        if (HasFatalFailure()) return;
    }
}

struct DecodeCase {
    const char* name;
    const char* narrow;
    std::u32string codePoints;  // the wide form where wchar_t has 32 bits
    std::u16string utf16;       // the wide form where it has 16
    friend void PrintTo(const DecodeCase& row, std::ostream* os) { *os << row.name; }
};

// The size of wchar_t picks the expected form; with 16 bits, U+1F39E must come out as the pair
// D83C DF9E, and with 32 bits as one unit.
std::wstring wideForm(const DecodeCase& row) {
    if constexpr (sizeof(wchar_t) == 2)
        return std::wstring(row.utf16.begin(), row.utf16.end());
    return std::wstring(row.codePoints.begin(), row.codePoints.end());
}

class PathDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(PathDecoding, DecodesUtf8AndKeepsOtherBytes) {
    // widenPath is checked against the platform's form, while widenPathUtf16 is checked against
    // UTF-16 on every platform.
    EXPECT_EQ(widenPath(GetParam().narrow), wideForm(GetParam()));
    EXPECT_EQ(widenPathUtf16(GetParam().narrow), GetParam().utf16);
}

// Each case names the decoding rule it guards.
const DecodeCase decodeCases[] = {
    {"Ascii", "plain.9qx", U"plain.9qx", u"plain.9qx"},
    {"TwoByteSequence", "caf\xC3\xA9", U"caf\u00E9", u"caf\u00E9"},
    {"ThreeByteSequenceIsOneUnit", "\xE2\x82\xAC", U"\u20AC", u"\u20AC"},
    {"FourByteSequenceIsASurrogatePair", "\xF0\x9F\x8E\x9E", U"\U0001F39E", u"\xD83C\xDF9E"},
    {"LargestCodePoint", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", u"\xDBFF\xDFFF"},
    {"KeptByteAfterAPair", "\xF0\x9F\x8E\x9E\x80", U"\U0001F39E\xDC80", u"\xD83C\xDF9E\xDC80"},
    {"Latin1ByteKept", "caf\xE9", U"caf\xDCE9", u"caf\xDCE9"},
    {"OverlongFormIsNoCharacter", "\xC0\xAF", U"\xDCC0\xDCAF", u"\xDCC0\xDCAF"},
    {"EncodedSurrogateIsNoCharacter", "\xED\xB2\x80", U"\xDCED\xDCB2\xDC80", u"\xDCED\xDCB2\xDC80"},
    {"AboveLargestCodePointIsNoCharacter", "\xF4\x90\x80\x80", U"\xDCF4\xDC90\xDC80\xDC80",
     u"\xDCF4\xDC90\xDC80\xDC80"},
    {"CutOffSequence", "\xE2\x82", U"\xDCE2\xDC82", u"\xDCE2\xDC82"},
};

// Each instance is named after its case, so a failure names the rule it breaks.
INSTANTIATE_TEST_SUITE_P(Table, PathDecoding, testing::ValuesIn(decodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(PathEncoding, CharactersWithoutByteFormAreRefusedOrShownAsQuestionMarks) {
    // 0xD800 is a lone high surrogate; 0xDC00 would stand for byte 0, which decodes as itself and
    // is never kept, so neither has a byte form.
    const std::wstring wide = std::wstring(L"a") + wchar_t(0xD800) + L"b" + wchar_t(0xDC00);
    std::string narrow;
    EXPECT_FALSE(narrowPath(wide, narrow));
    EXPECT_EQ(displayPath(wide), "a?b?");
    if constexpr (sizeof(wchar_t) == 4) {
        // One past the largest code point; it fits in wchar_t only where wchar_t has 32 bits.
        EXPECT_FALSE(narrowPath(std::wstring(1, wchar_t(0x110000)), narrow));
    }
}

// A high surrogate without its low half, or a low one that is no kept byte, has no byte form.
TEST(PathEncoding, UnpairedSurrogatesInUtf16AreRefusedOrShownAsQuestionMarks) {
    // The trailing 0xD83C is a high surrogate with nothing after it, so three units lack a byte
    // form.
    const std::u16string wide = u"a\xD800" u"b\xDC00\xD83C";
    std::string narrow;
    EXPECT_FALSE(narrowPathUtf16(wide, narrow));
    // Each unpaired unit becomes its own '?', so 0xDC00 and 0xD83C give two.
    EXPECT_EQ(displayPathUtf16(wide), "a?b??");
}

}  // namespace
