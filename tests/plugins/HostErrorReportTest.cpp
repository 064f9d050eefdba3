/*
 * Checks that reportFailures records a thrown std::exception as its message and any other thrown
 * value as "Unknown exception", and that a call which returns normally adds nothing.
 */
#include "plugins/common/HostErrorReport.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "sdk/Read.h"

namespace {

TEST(HostErrorReport, EveryKindOfExceptionBecomesAReport) {
    DD::Image::Read read("x.9qx");
    Framlith::reportFailures(read, [] { throw std::runtime_error("Media file is bad"); });
    Framlith::reportFailures(read, [] { throw 42; });
    Framlith::reportFailures(read, [] {});
    EXPECT_EQ(read.errors(), (std::vector<std::string>{"Media file is bad", "Unknown exception"}));
}

}  // namespace
