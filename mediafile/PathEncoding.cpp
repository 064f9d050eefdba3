/*
 * Converts file names between narrow bytes and wide text so that going there and back gives the
 * exact bytes. widen decodes each well-formed UTF-8 sequence and turns every other byte into a
 * kept-byte code point. It then stores the result as UTF-16 units or as whole code points,
 * depending on the width of the unit. narrowInto reverses this through nextCodePoint and
 * appendBytes. display reuses narrowInto, marking characters without a byte form, and
 * fileSystemPath chooses between the wide text and its bytes by the platform's path type.
 */
#include "framlith/mediafile/PathEncoding.h"

#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace Framlith {
namespace {

constexpr char32_t keptByteBase = 0xDC00;  // kept byte b (0x80..0xFF) is U+DC00 + b

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `at` and its code point; 0 when it is not one.
std::size_t decodeSequence(const std::string& text, std::size_t at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        // A continuation byte or 0xF8..0xFF cannot start a sequence, so it will be kept as a byte.
        return 0;
    }
    // Too few bytes remain for the length the lead announces, such as a lone 0xE2 at the end; the
    // lead is then kept as a byte.
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // This refuses overlong forms (0xC0 0x80 decodes to 0, below the minimum 0x80), encoded
    // surrogates and values past U+10FFFF. Each accepted code point therefore has one byte form,
    // and narrowing rebuilds the very bytes read.
    if (codePoint < minimum || surrogate || codePoint > 0x10FFFF) return 0;
    return length;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Appends the byte form of one code point; false when it has none.
bool appendBytes(std::string& out, char32_t c) {
    // A kept byte gives back its raw byte: U+DCE9 becomes 0xE9.
    if (c >= keptByteBase + 0x80 && c <= keptByteBase + 0xFF) {
        out += static_cast<char>(c - keptByteBase);
        return true;
    }
    // No narrow name widens to any other surrogate, so such a surrogate has no bytes to return.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    appendUtf8(out, c);
    return true;
}

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

template <typename Unit>
void appendCodePoint(std::basic_string<Unit>& out, char32_t c) {
    if constexpr (sizeof(Unit) == 2) {
        if (c >= 0x10000) {
            // For example, U+1F600 less 0x10000 is 0xF600. The high unit is 0xD800 + 0x3D = 0xD83D
            // and the low unit is 0xDC00 + 0x200 = 0xDE00.
            c -= 0x10000;
            out += static_cast<Unit>(0xD800 + (c >> 10));
            out += static_cast<Unit>(0xDC00 + (c & 0x3FF));
            return;
        }
    }
    out += static_cast<Unit>(c);
}

// The code point that starts at `at`, a surrogate pair read as one, and moves `at` past it. The
// widened form has no high surrogate but in a pair, so a kept byte is never read as a pair's half.
template <typename Unit>
char32_t nextCodePoint(const std::basic_string<Unit>& wide, std::size_t& at) {
    const auto unit = [&wide](std::size_t i) {
        // This goes through the unsigned type so that a signed wide unit above 0x7FFF does not
        // sign-extend into a huge code point.
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<Unit>>(wide[i]));
    };
    const char32_t first = unit(at++);
    if constexpr (sizeof(Unit) == 2) {
        // A high surrogate without a low one after it is returned alone, and appendBytes then
        // refuses it.
        if (isHighSurrogate(first) && at < wide.size() && isLowSurrogate(unit(at))) {
            const char32_t second = unit(at++);
            return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
    }
    return first;
}

template <typename Unit>
std::basic_string<Unit> widen(const std::string& narrow) {
    static_assert(sizeof(Unit) == 2 || sizeof(Unit) == 4, "wide names are UTF-16 or code points");
    if (narrow.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::system_error(std::make_error_code(std::errc::filename_too_long), "File name too long");
    }
    std::basic_string<Unit> wide;
    // This is enough without regrowth: each byte yields at most one unit, and a four-byte sequence
    // becomes at most two.
    wide.reserve(narrow.size());
    for (std::size_t at = 0; at < narrow.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeSequence(narrow, at, codePoint);
        if (length == 0) {
            // For example, byte 0xFF, which never starts UTF-8, becomes the single unit U+DCFF.
            appendCodePoint(wide, keptByteBase + static_cast<unsigned char>(narrow[at]));
            ++at;
        } else {
            appendCodePoint(wide, codePoint);
            at += length;
        }
    }
    return wide;
}

// With `markMissing`, a character without a byte form becomes '?' instead of failing.
template <typename Unit>
bool narrowInto(const std::basic_string<Unit>& wide, std::string& narrow, bool markMissing) {
    narrow.clear();
    narrow.reserve(wide.size());
    for (std::size_t at = 0; at < wide.size();) {
        if (!appendBytes(narrow, nextCodePoint(wide, at))) {
            if (!markMissing) return false;
            // Each code point without a byte form gives one '?', so a stray surrogate unit shows
            // as one mark.
            narrow += '?';
        }
    }
    return true;
}

template <typename Unit>
std::string display(const std::basic_string<Unit>& wide) noexcept {
    try {
        std::string narrow;
        narrowInto(wide, narrow, true);
        return narrow;
    } catch (...) {
        return std::string();  // out of memory: the error being raised matters more than its path
    }
}

}  // namespace

std::wstring widenPath(const std::string& narrow) { return widen<wchar_t>(narrow); }

bool narrowPath(const std::wstring& wide, std::string& narrow) { return narrowInto(wide, narrow, false); }

std::string displayPath(const std::wstring& wide) noexcept { return display(wide); }

std::u16string widenPathUtf16(const std::string& narrow) { return widen<char16_t>(narrow); }

bool narrowPathUtf16(const std::u16string& wide, std::string& narrow) { return narrowInto(wide, narrow, false); }

std::string displayPathUtf16(const std::u16string& wide) noexcept { return display(wide); }

bool fileSystemPath(const std::wstring& wide, std::filesystem::path& path) {
    // Where paths hold wchar_t, the wide text is taken as it is and this cannot fail; elsewhere
    // the name must turn back into its bytes first.
    if constexpr (std::is_same_v<std::filesystem::path::value_type, wchar_t>) {
        path = std::filesystem::path(wide);
        return true;
    } else {
        std::string narrow;
        if (!narrowPath(wide, narrow)) return false;
        path = std::filesystem::path(narrow);
        return true;
    }
}

}  // namespace Framlith
