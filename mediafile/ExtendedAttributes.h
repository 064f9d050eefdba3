#pragma once

#include <filesystem>
#include <system_error>

namespace Framlith {

// Every extended attribute of the file `from` (its access control list among them, where the
// system keeps that so) onto the open file descriptor `to`. An attribute that `to` already holds
// with the same value is left alone, such as a security label the system gave both. Fails on the
// first attribute that cannot be read or set; a system or file system without extended
// attributes has none to copy.
std::error_code copyExtendedAttributes(const std::filesystem::path& from, int to);

}  // namespace Framlith
