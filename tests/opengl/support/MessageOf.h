#pragma once

#include <stdexcept>
#include <string>

namespace testsupport {

// The text of the std::runtime_error that call raises, or "(no error)".
template <typename Call>
std::string messageOf(Call call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace testsupport
