#pragma once

#include <exception>

#include "sdk/Op.h"

namespace Framlith {

// Runs one step that the host called and hands the message of anything it throws to the host's
// error report, as plain text; nothing crosses into the host as an exception.
template <typename Step>
void reportFailures(DD::Image::Op& op, Step step) {
    try {
        step();
    } catch (const std::exception& error) {
        op.critical(error.what());
    } catch (...) {
        op.critical("Unknown exception");
    }
}

}  // namespace Framlith
