#pragma once

#ifndef _WIN32

#include <cstddef>

#include <sys/types.h>

namespace Framlith {

// The system calls at which a replaced file's safety is decided: the look-up of a name for an open
// file, the open of the target's name, the calls that give a new file the old one's access and its
// name, and those whose order decides what a crash leaves. The platform file makes them through this table, the system's own unless a test puts its
// own in, so that their order can be checked, and their failures and races brought about, without
// a full disk, a second user or a cut of the power.
struct SystemCalls {
    // Tells whether the system's name for an open file (/proc/self/fd/N) reaches it; a system
    // without /proc has none.
    int (*access)(const char* path, int mode);
    int (*openat)(int folder, const char* name, int flags, mode_t mode);
    int (*fchown)(int fd, uid_t owner, gid_t group);
    int (*fchmod)(int fd, mode_t mode);
    // The system's fsetxattr where it has extended attributes; one that fails with ENOTSUP elsewhere.
    int (*fsetxattr)(int fd, const char* name, const void* value, std::size_t size, int flags);
    // Links an unnamed file in under a name (rename() needs one), which the kernel may refuse once the
    // file is another user's.
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*fsync)(int fd);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
};

SystemCalls& systemCalls();

}  // namespace Framlith

#endif
