#pragma once

#include <string>

namespace Framlith {

// File names reach the plug-ins as narrow bytes and any byte string is a legal name here, so the
// wide form must give the same bytes back. Well-formed UTF-8 is decoded; every other byte is kept
// as the lone surrogate U+DC80..U+DCFF, which no well-formed UTF-8 text decodes to.

// Throws std::system_error only for a name longer than the largest signed 32-bit byte count.
std::wstring widenPath(const std::string& narrow);

// The exact bytes of a widened name; false (and `narrow` unspecified) for a character that has no
// byte form, such as a surrogate that is no kept byte or a value above U+10FFFF.
bool narrowPath(const std::wstring& wide, std::string& narrow);

// For messages: like narrowPath but never fails, writing '?' for a character without a byte form.
std::string displayPath(const std::wstring& wide) noexcept;

}  // namespace Framlith
