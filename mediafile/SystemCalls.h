#pragma once

namespace Framlith {

#ifndef _WIN32

// The system calls whose order decides what a crash leaves of a replaced file. The platform file
// makes them through this table, the system's own unless a test puts recording ones in, so that
// their order can be checked without cutting the power.
struct SystemCalls {
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};

SystemCalls& systemCalls();

#endif

}  // namespace Framlith
