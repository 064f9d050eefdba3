#pragma once

#include <filesystem>
#include <string>

namespace Framlith {

// File names reach the plug-ins as narrow bytes and any byte string is a legal name here, so the
// wide form must give the same bytes back. Well-formed UTF-8 is decoded; every other byte is kept
// as the lone surrogate U+DC80..U+DCFF, which no well-formed UTF-8 text decodes to. A wide
// character of 16 bits holds UTF-16 (code points above U+FFFF as surrogate pairs), one of 32 bits
// holds code points.

// Throws std::system_error only for a name longer than the largest signed 32-bit byte count.
std::wstring widenPath(const std::string& narrow);

// The exact bytes of a widened name; false (and `narrow` unspecified) for a character that has no
// byte form, such as a surrogate that is no kept byte or a value above U+10FFFF.
bool narrowPath(const std::wstring& wide, std::string& narrow);

// For messages: like narrowPath but never fails, writing '?' for a character without a byte form.
std::string displayPath(const std::wstring& wide) noexcept;

// The same three in 16-bit code units, as wchar_t holds them on Windows; wchar_t of that width
// goes through exactly these.
std::u16string widenPathUtf16(const std::string& narrow);
bool narrowPathUtf16(const std::u16string& wide, std::string& narrow);
std::string displayPathUtf16(const std::u16string& wide) noexcept;

// The file system's own form of a widened name: its bytes where names are bytes, the wide text
// itself where the system's names are wide. False where narrowPath is.
bool fileSystemPath(const std::wstring& wide, std::filesystem::path& path);

}  // namespace Framlith
