#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace Framlith {

// A message followed by the system's reason, as in "Failed to open file: Permission denied"; the
// message alone when no reason is known.
inline std::string withReason(const std::string& message, const std::error_code& reason) {
    return reason ? message + ": " + reason.message() : message;
}

// The reason errno holds after a failed call of the C or C++ library; none when it is 0, so callers
// clear errno before the call.
inline std::error_code errnoReason() { return {errno, std::generic_category()}; }

}  // namespace Framlith
