#include "mediafile/PathEncoding.h"

#include <cstdint>
#include <limits>
#include <system_error>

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
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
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

// Appends the byte form of one wide character; false when it has none.
bool appendBytes(std::string& out, wchar_t wide) {
    const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide));
    if (c >= keptByteBase + 0x80 && c <= keptByteBase + 0xFF) {
        out += static_cast<char>(c - keptByteBase);
        return true;
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
    appendUtf8(out, c);
    return true;
}

}  // namespace

std::wstring widenPath(const std::string& narrow) {
    if (narrow.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::system_error(std::make_error_code(std::errc::filename_too_long), "File name too long");
    }
    static_assert(sizeof(wchar_t) >= 4, "kept bytes and code points above U+FFFF need a 32-bit wchar_t");
    std::wstring wide;
    wide.reserve(narrow.size());
    for (std::size_t at = 0; at < narrow.size();) {
        char32_t codePoint = 0;
        const std::size_t length = decodeSequence(narrow, at, codePoint);
        if (length == 0) {
            wide += static_cast<wchar_t>(keptByteBase + static_cast<unsigned char>(narrow[at]));
            ++at;
        } else {
            wide += static_cast<wchar_t>(codePoint);
            at += length;
        }
    }
    return wide;
}

bool narrowPath(const std::wstring& wide, std::string& narrow) {
    narrow.clear();
    narrow.reserve(wide.size());
    for (wchar_t c : wide) {
        if (!appendBytes(narrow, c)) return false;
    }
    return true;
}

std::string displayPath(const std::wstring& wide) noexcept {
    try {
        std::string narrow;
        for (wchar_t c : wide) {
            if (!appendBytes(narrow, c)) narrow += '?';
        }
        return narrow;
    } catch (...) {
        return std::string();  // out of memory: the error being raised matters more than its path
    }
}

}  // namespace Framlith
