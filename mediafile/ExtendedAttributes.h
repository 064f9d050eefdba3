#pragma once

#include <system_error>

namespace Framlith {

// Makes the extended attributes of the open file `to` those of the open file `from` (its
// access control list among them, where the system keeps that so): every attribute `to` holds that
// `from` lacks, such as an access control list a folder gives each new file, is removed, and then
// every attribute of `from` is set on `to`, so that `to` never needs more room for them than `from`.
// An attribute `to` already holds with the same value is left alone, such as a security label the
// system gave both. Fails on the first attribute that cannot
// be read, set or removed; a system or file system without extended attributes has none to match.
std::error_code matchExtendedAttributes(int from, int to);

}  // namespace Framlith
