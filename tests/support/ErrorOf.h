#pragma once

#include <exception>
#include <string>

namespace testsupport {

// The message of the exception that the operation throws, or "(no error)", so that a test can
// compare exact texts in one line.
template <typename Operation>
std::string errorOf(Operation&& operation) {
    try {
        operation();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace testsupport
