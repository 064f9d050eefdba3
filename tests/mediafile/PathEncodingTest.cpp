#include "mediafile/PathEncoding.h"

#include <random>
#include <string>

#include <gtest/gtest.h>

namespace {

using Framlith::displayPath;
using Framlith::narrowPath;
using Framlith::widenPath;

std::string roundTrip(const std::string& narrow) {
    std::string back;
    EXPECT_TRUE(narrowPath(widenPath(narrow), back));
    return back;
}

TEST(PathEncoding, EveryTwoByteNameSurvivesTheWideForm) {
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string name{static_cast<char>(first), static_cast<char>(second)};
            ASSERT_EQ(roundTrip(name), name) << first << ' ' << second;
        }
    }
}

TEST(PathEncoding, RandomByteNamesSurviveTheWideForm) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(1, 12);
    for (int i = 0; i < 20000; ++i) {
        std::string name(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : name) c = static_cast<char>(byte(random));
        ASSERT_EQ(roundTrip(name), name);
    }
}

struct DecodeCase {
    const char* name;
    const char* narrow;
    std::wstring wide;
    friend void PrintTo(const DecodeCase& row, std::ostream* os) { *os << row.name; }
};

class PathDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(PathDecoding, DecodesUtf8AndKeepsOtherBytes) { EXPECT_EQ(widenPath(GetParam().narrow), GetParam().wide); }

// Each case names the decoding rule it guards.
const DecodeCase decodeCases[] = {
    {"Ascii", "plain.9qx", L"plain.9qx"},
    {"TwoByteSequence", "caf\xC3\xA9", L"caf\u00E9"},
    {"FourByteSequence", "\xF0\x9F\x8E\x9E", std::wstring(1, wchar_t(0x1F39E))},
    {"Latin1ByteKept", "caf\xE9", L"caf\xDCE9"},
    {"OverlongFormIsNoCharacter", "\xC0\xAF", L"\xDCC0\xDCAF"},
    {"EncodedSurrogateIsNoCharacter", "\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},
    {"CutOffSequence", "\xE2\x82", L"\xDCE2\xDC82"},
};

INSTANTIATE_TEST_SUITE_P(Table, PathDecoding, testing::ValuesIn(decodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

TEST(PathEncoding, CharactersWithoutByteFormAreRefusedOrShownAsQuestionMarks) {
    const std::wstring wide = std::wstring(L"a") + wchar_t(0xD800) + L"b" + wchar_t(0x110000);
    std::string narrow;
    EXPECT_FALSE(narrowPath(wide, narrow));
    EXPECT_EQ(displayPath(wide), "a?b?");
}

}  // namespace
