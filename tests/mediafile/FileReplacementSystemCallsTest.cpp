// Safe writing where the system calls decide it: their order, their failures, and a name changed
// between two of them, brought about by putting test calls in the platform file's table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framlith/mediafile/FileReplacement.h"
#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/SystemCalls.h"
#include "tests/mediafile/SafeWriteSupport.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Framlith::FileReplacement;

namespace {

using namespace safewrite;

// Lets a test put its own calls in the platform file's table; the system's own are back afterwards.
class ScopedSystemCalls {
public:
    ScopedSystemCalls() : saved_(Framlith::systemCalls()) {}
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;
    ~ScopedSystemCalls() { Framlith::systemCalls() = saved_; }

    Framlith::SystemCalls* operator->() { return &Framlith::systemCalls(); }

private:
    Framlith::SystemCalls saved_;
};

const auto bothKinds =
    testing::Values(FileReplacement::NewFile::unnamedWherePossible, FileReplacement::NewFile::named);

std::string kindName(FileReplacement::NewFile kind) {
    return kind == FileReplacement::NewFile::named ? "Named" : "Unnamed";
}

std::string newFileName(const testing::TestParamInfo<FileReplacement::NewFile>& info) { return kindName(info.param); }

// Replaces `target` with a file holding `text`; the error, or "(no error)".
std::string replaceWith(const fs::path& target, FileReplacement::NewFile kind, const std::string& text) {
    return testsupport::errorOf([&] {
        FileReplacement replacement(target, kind);
        writeText(replacement, text);
        replacement.commit();
    });
}

// Each fsync and rename of a write, in order, with the file it reached.
using Calls = std::vector<std::pair<std::string, ino_t>>;
Calls recorded;

ino_t inodeOf(int fd) {
    struct stat status {};
    ::fstat(fd, &status);
    return status.st_ino;
}

int recordedFsync(int fd) {
    recorded.emplace_back("fsync", inodeOf(fd));
    return ::fsync(fd);
}

int recordedRename(int fromFolder, const char* from, int toFolder, const char* to) {
    struct stat status {};
    ::fstatat(fromFolder, from, &status, AT_SYMLINK_NOFOLLOW);
    recorded.emplace_back("rename", status.st_ino);
    return ::renameat(fromFolder, from, toFolder, to);
}

// A replacement of an old file, committed by each test, with a new file of each kind.
class Commit : public testing::TestWithParam<FileReplacement::NewFile> {
protected:
    void SetUp() override { putFile(target, oldContent); }

    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
};

// The new file is on the disk before it takes the target's name, and the name after.
TEST_P(Commit, FlushesTheNewFileBeforeTheRenameAndTheFolderAfter) {
    ScopedSystemCalls calls;
    recorded.clear();
    calls->fsync = recordedFsync;
    calls->renameat = recordedRename;
    EXPECT_EQ(replaceWith(target, GetParam(), "new"), "(no error)");
    const ino_t file = statusOf(target).st_ino;
    EXPECT_EQ(recorded, (Calls{{"fsync", file}, {"rename", file}, {"fsync", statusOf(temporary.path()).st_ino}}));
}

// A rename that fails at the commit (here the target became a folder with a file in it meanwhile)
// is reported, and the new file is not left beside the target.
TEST_P(Commit, ThatCannotRenameFailsAndLeavesNothing) {
    {
        FileReplacement replacement(target, GetParam());
        writeText(replacement, "new");
        fs::remove(target);
        fs::create_directory(target);
        putFile(target / "inside", oldContent);
        EXPECT_EQ(testsupport::errorOf([&] { replacement.commit(); }), "Failed to replace file: Is a directory");
    }
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
    EXPECT_EQ(names(target), std::set<std::string>{"inside"});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, Commit, bothKinds, newFileName);

// The folder the target was found in is moved away and a new, empty one made at its path: right after
// the target is opened, or during the rename. The write must stay with the folder it opened.
enum class FolderMoves { atTheTargetsOpen, duringTheRename };

fs::path folderToMove;  // while it is still to be moved

void moveFolderAway() {
    const int saved = errno;
    fs::rename(folderToMove, folderToMove.parent_path() / "moved");
    fs::create_directory(folderToMove);
    folderToMove.clear();
    errno = saved;
}

int openThenMoveFolder(int folder, const char* name, int flags, mode_t mode) {
    const int fd = ::openat(folder, name, flags, mode);
    if (!folderToMove.empty() && std::string(name) == "out.kqx")
        moveFolderAway();
    return fd;
}

int renameThenMoveFolder(int fromFolder, const char* from, int toFolder, const char* to) {
    const int done = recordedRename(fromFolder, from, toFolder, to);
    if (!folderToMove.empty())
        moveFolderAway();
    return done;
}

class FolderMovedAway : public testing::TestWithParam<std::tuple<FolderMoves, FileReplacement::NewFile>> {};

TEST_P(FolderMovedAway, WriteStaysWithTheFolderOpened) {
    const auto& [moment, kind] = GetParam();
    testsupport::TempDir temporary;
    const fs::path folder = temporary.path() / "folder";
    const fs::path moved = temporary.path() / "moved";
    fs::create_directory(folder);
    putFile(folder / "out.kqx", oldContent);
    {
        ScopedSystemCalls calls;
        recorded.clear();
        folderToMove = folder;
        calls->fsync = recordedFsync;
        if (moment == FolderMoves::atTheTargetsOpen)
            calls->openat = openThenMoveFolder;
        else
            calls->renameat = renameThenMoveFolder;
        EXPECT_EQ(replaceWith(folder / "out.kqx", kind, "new"), "(no error)");
        EXPECT_TRUE(folderToMove.empty()) << "the folder was never moved";
    }
    EXPECT_EQ(names(moved), std::set<std::string>{"out.kqx"});
    EXPECT_EQ(fileText(moved / "out.kqx"), "new");
    EXPECT_TRUE(names(folder).empty());
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded.back(), (std::pair<std::string, ino_t>{"fsync", statusOf(moved).st_ino}))
        << "the folder flushed is not the one the file was renamed in";
}

INSTANTIATE_TEST_SUITE_P(Moments, FolderMovedAway,
                         testing::Combine(testing::Values(FolderMoves::atTheTargetsOpen, FolderMoves::duringTheRename),
                                          bothKinds),
                         [](const auto& info) {
                             const bool atOpen = std::get<0>(info.param) == FolderMoves::atTheTargetsOpen;
                             return (atOpen ? "AtTheTargetsOpen" : "DuringTheRename") +
                                    kindName(std::get<1>(info.param));
                         });

// Where nothing names an open file (no /proc), a name looked up again may lead elsewhere: here the
// folder link "dl" on the way to "dl/t.kqx" is turned from "fa" to "fb" right after the target is
// opened. The picture must reach the file opened and judged, "fa/t.kqx", and nothing in "fb".
int noNamesForOpenFiles(const char* path, int mode) {
    if (std::string(path).rfind("/proc/", 0) == 0) {
        errno = ENOENT;
        return -1;
    }
    return ::access(path, mode);
}

fs::path turnLinkIn;  // the folder that holds "dl", while it is still to be turned

int openThenTurnFolderLink(int folder, const char* name, int flags, mode_t mode) {
    const int fd = ::openat(folder, name, flags, mode);
    if (!turnLinkIn.empty() && std::string(name) == "t.kqx") {
        const int saved = errno;
        fs::create_symlink("fb", turnLinkIn / "turned");
        fs::rename(turnLinkIn / "turned", turnLinkIn / "dl");
        turnLinkIn.clear();
        errno = saved;
    }
    return fd;
}

// In a child process: a mount namespace of its own, without /proc. Why not, where it cannot be had.
std::string unmountProc() {
    if (::geteuid() != 0)
        return "only root can unmount /proc";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("no mount namespace of its own: ") + std::strerror(errno);
    if (::umount2("/proc", MNT_DETACH) != 0)
        return std::string("cannot unmount /proc: ") + std::strerror(errno);
    return ::access("/proc/self/fd", F_OK) == 0 ? "/proc is still there" : "";
}

enum class NoNames { takenFromTheTable, procUnmounted };

struct NamelessCase {
    const char* name;
    NoNames how;
    bool hardLinked;  // the target has a second name, and is written in place
};

void PrintTo(const NamelessCase& row, std::ostream* os) { *os << row.name; }

class WithoutNamesForOpenFiles : public testing::TestWithParam<NamelessCase> {};

TEST_P(WithoutNamesForOpenFiles, WriteReachesTheFileOpened) {
    const NamelessCase& row = GetParam();
    testsupport::TempDir temporary;
    const fs::path fa = temporary.path() / "fa";
    const fs::path fb = temporary.path() / "fb";
    fs::create_directory(fa);
    fs::create_directory(fb);
    // Longer than the new file, which a write in place must empty first.
    putFile(fa / "t.kqx", std::string(100, 'o'));
    putFile(fb / "t.kqx", "other");
    if (row.hardLinked)
        fs::create_hard_link(fa / "t.kqx", fa / "also.kqx");
    fs::create_symlink("fa", temporary.path() / "dl");
    const ino_t inode = statusOf(fa / "t.kqx").st_ino;
    Child child([&](int pipe) {
        if (row.how == NoNames::procUnmounted) {
            if (const std::string why = unmountProc(); !why.empty())
                return report(pipe, "skip: " + why);
        }
        ScopedSystemCalls calls;
        if (row.how == NoNames::takenFromTheTable)
            calls->access = noNamesForOpenFiles;
        calls->openat = openThenTurnFolderLink;
        turnLinkIn = temporary.path();
        FileStreamFactory factory;
        const std::string outcome = write(factory, temporary.path() / "dl" / "t.kqx", frame(2));
        report(pipe, turnLinkIn.empty() ? outcome : "the link was never turned");
    });
    const std::string outcome = child.read();
    child.wait();
    if (outcome.rfind("skip: ", 0) == 0)
        GTEST_SKIP() << outcome.substr(6);
    EXPECT_EQ(outcome, "(no error)");
    EXPECT_TRUE(holdsNewFile(fa / "t.kqx", 2));
    EXPECT_EQ(statusOf(fa / "t.kqx").st_ino == inode, row.hardLinked);
    const std::set<std::string> inFa =
        row.hardLinked ? std::set<std::string>{"also.kqx", "t.kqx"} : std::set<std::string>{"t.kqx"};
    EXPECT_EQ(names(fa), inFa);
    EXPECT_EQ(fileText(fb / "t.kqx"), "other");
    EXPECT_EQ(names(fb), std::set<std::string>{"t.kqx"});
}

const NamelessCase namelessCases[] = {
    {"Replaced", NoNames::takenFromTheTable, false},
    {"WrittenInPlace", NoNames::takenFromTheTable, true},
    {"ReplacedWithProcUnmounted", NoNames::procUnmounted, false},
};

INSTANTIATE_TEST_SUITE_P(Table, WithoutNamesForOpenFiles, testing::ValuesIn(namelessCases),
                         [](const testing::TestParamInfo<NamelessCase>& info) { return std::string(info.param.name); });

// Written through the open file, a write that the system stops short fails with its reason and
// commits nothing: a device that takes no byte, or a file-size limit one byte below the new file's
// size, which lets all but its last byte through. Run in a child, which alone takes the limit.
struct StoppedCase {
    const char* name;
    fs::path (*prepare)(const fs::path& folder);  // gives the target
    rlim_t fileSizeLimit;
    const char* outcome;
    void (*check)(const fs::path& target);
};

void PrintTo(const StoppedCase& row, std::ostream* os) { *os << row.name; }

class WriteStopped : public testing::TestWithParam<StoppedCase> {};

TEST_P(WriteStopped, WithoutNamesForOpenFilesFailsWithItsReason) {
    const StoppedCase& row = GetParam();
    testsupport::TempDir temporary;
    fs::path target;
    try {
        target = row.prepare(temporary.path());
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    Child child([&](int pipe) {
        const rlimit limit{row.fileSizeLimit, row.fileSizeLimit};
        if (::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return report(pipe, std::string("no file-size limit: ") + std::strerror(errno));
        ScopedSystemCalls calls;
        calls->access = noNamesForOpenFiles;
        FileStreamFactory factory;
        report(pipe, write(factory, target, frame(2)));
    });
    EXPECT_EQ(child.read(), row.outcome);
    child.wait();
    row.check(target);
}

const StoppedCase stoppedCases[] = {
    {"FullDevice", [](const fs::path& folder) { return fullDeviceIn(folder); }, RLIM_INFINITY,
     "Failed to write file: No space left on device",
     [](const fs::path& target) { EXPECT_TRUE(fs::is_character_file(target)); }},
    {"FileSizeLimit",
     [](const fs::path& folder) {
         putFile(folder / "out.kqx", oldContent);
         return folder / "out.kqx";
     },
     newFileSize(2) - 1, "Failed to write file: File too large",
     [](const fs::path& target) {
         EXPECT_EQ(fileText(target), oldContent);
         EXPECT_EQ(names(target.parent_path()), std::set<std::string>{"out.kqx"});
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, WriteStopped, testing::ValuesIn(stoppedCases),
                         [](const testing::TestParamInfo<StoppedCase>& info) { return std::string(info.param.name); });

// Giving the new file the old one's extended attributes fails with `failure`.
int failure = 0;

int failingSetAttribute(int, const char*, const void*, std::size_t, int) {
    errno = failure;
    return -1;
}

struct AccessFailureCase {
    const char* name;
    int error;
    const char* outcome;
    bool inPlace;  // else the old file is kept as it was
};

void PrintTo(const AccessFailureCase& row, std::ostream* os) { *os << row.name; }

class AccessFailure : public testing::TestWithParam<std::tuple<AccessFailureCase, FileReplacement::NewFile>> {};

// Only a new file that cannot carry the old one's access (not supported, not permitted) sends the
// write to the old file itself; any other failure fails the write and must not cost the old file.
TEST_P(AccessFailure, KeepsTheOldFileUnlessTheNewOneCannotCarryItsAccess) {
    const auto& [row, kind] = GetParam();
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    putFile(target, oldContent);
    try {
        setAttribute(target, "user.note", "kept");
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    const ino_t inode = statusOf(target).st_ino;
    {
        ScopedSystemCalls calls;
        failure = row.error;
        calls->fsetxattr = failingSetAttribute;
        EXPECT_EQ(replaceWith(target, kind, "new"), row.outcome);
    }
    EXPECT_EQ(fileText(target), row.inPlace ? "new" : oldContent);
    EXPECT_EQ(statusOf(target).st_ino, inode);
    EXPECT_EQ(attribute(target, "user.note"), "kept");
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
}

const AccessFailureCase accessFailureCases[] = {
    {"NoSpace", ENOSPC, "Failed to write file: No space left on device", false},
    {"QuotaExceeded", EDQUOT, "Failed to write file: Disk quota exceeded", false},
    {"InputOutputError", EIO, "Failed to write file: Input/output error", false},
    {"OutOfMemory", ENOMEM, "Failed to write file: Cannot allocate memory", false},
    {"NotPermitted", EPERM, "(no error)", true},
    {"PermissionDenied", EACCES, "(no error)", true},
    {"NotSupported", EOPNOTSUPP, "(no error)", true},
    // A value the system takes for no file here, such as an owner its user namespace cannot name.
    {"NotValidHere", EINVAL, "(no error)", true},
};

INSTANTIATE_TEST_SUITE_P(Table, AccessFailure,
                         testing::Combine(testing::ValuesIn(accessFailureCases),
                                          bothKinds),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + kindName(std::get<1>(info.param));
                         });

const char* const aclName = "system.posix_acl_access";

// No room for another attribute while the new file holds the access control list its folder gave it.
int noRoomBesideTheFoldersList(int fd, const char* name, const void* value, std::size_t size, int flags) {
    if (::fgetxattr(fd, aclName, nullptr, 0) >= 0) {
        errno = ENOSPC;
        return -1;
    }
    return ::fsetxattr(fd, name, value, size, flags);
}

class AttributeRoom : public testing::TestWithParam<FileReplacement::NewFile> {};

// What the new file must not keep goes before what it must hold comes, so that it never needs more
// room than the old file: a large attribute still fits where the folder's list took the room.
TEST_P(AttributeRoom, WhatTheOldFileLacksGoesFirst) {
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    putFile(target, oldContent);
    try {
        setAttribute(target, "user.note", "kept");
        setAttribute(temporary.path(), "system.posix_acl_default", aclGivingNobodyWrite(nobodyForSure().uid));
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    const ino_t inode = statusOf(target).st_ino;
    {
        ScopedSystemCalls calls;
        calls->fsetxattr = noRoomBesideTheFoldersList;
        EXPECT_EQ(replaceWith(target, GetParam(), "new"), "(no error)");
    }
    EXPECT_EQ(fileText(target), "new");
    EXPECT_NE(statusOf(target).st_ino, inode);
    EXPECT_EQ(attribute(target, "user.note"), "kept");
    EXPECT_EQ(attribute(target, aclName), "(none)");
}

INSTANTIATE_TEST_SUITE_P(NewFiles, AttributeRoom, bothKinds, newFileName);

// The kernel's rule for hard links, whatever the system is set to: a writer that may not override it
// links in only a file that is its own, or one it may read and write.
int linkAsTheKernelRules(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
    const int follow = (flags & AT_SYMLINK_FOLLOW) != 0 ? 0 : AT_SYMLINK_NOFOLLOW;
    struct stat status {};
    if (::fstatat(fromFolder, from, &status, follow) == 0 && status.st_uid != ::geteuid() &&
        ::faccessat(fromFolder, from, R_OK | W_OK, AT_EACCESS) != 0) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(fromFolder, from, toFolder, to, flags);
}

// Notes whether the new file had a name when it was given to another user: any process of the
// writer's user could have opened it by that name, or given itself access the new file would keep.
bool namedWhenGivenAway = false;

int chownNotingTheName(int fd, uid_t owner, gid_t group) {
    struct stat status {};
    if (owner != static_cast<uid_t>(-1) && ::fstat(fd, &status) == 0 && status.st_nlink > 0)
        namedWhenGivenAway = true;
    return ::fchown(fd, owner, group);
}

struct GiveAwayCase {
    const char* name;
    Runs runs;  // the file is root's for the user nobody, nobody's for root; of nobody's group for both
    fs::perms mode;
    FileReplacement::NewFile kind;
    bool inPlace;  // else replaced
};

void PrintTo(const GiveAwayCase& row, std::ostream* os) { *os << row.name; }

class GivenAway : public testing::TestWithParam<GiveAwayCase> {};

// A new file is given to the old file's owner only while it has no name, and only where the kernel
// will let the writer link it in once it is another user's; else the old file is written in place,
// its access as it was.
TEST_P(GivenAway, NewFileHasNoNameUntilItIsTheOwnersOrTheFileIsWrittenInPlace) {
    const GiveAwayCase& row = GetParam();
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    fs::permissions(temporary.path(), fs::perms::all);
    putFile(target, oldContent);
    fs::permissions(target, row.mode);
    try {
        needsRoot();
        const User user = nobodyForSure();
        if (::chown(target.c_str(), runsAsNobody(row.runs) ? 0 : user.uid, user.gid) != 0)
            throw Unavailable{"cannot give a file to nobody"};
        const struct stat was = statusOf(target);
        ScopedSystemCalls calls;
        calls->linkat = linkAsTheKernelRules;
        calls->fchown = chownNotingTheName;
        namedWhenGivenAway = false;
        EXPECT_EQ(runWrite(row.runs,
                           [&] {
                               const std::string outcome = replaceWith(target, row.kind, "new");
                               return outcome + (namedWhenGivenAway ? " (named when given away)" : "");
                           }),
                  "(no error)");
        const struct stat now = statusOf(target);
        EXPECT_EQ(now.st_ino == was.st_ino, row.inPlace);
        EXPECT_EQ(now.st_uid, was.st_uid);
        EXPECT_EQ(now.st_gid, was.st_gid);
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    EXPECT_EQ(fileText(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), row.mode);
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
}

const fs::perms writeOnlyForOthers =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
const fs::perms readWriteForAll = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;

const GiveAwayCase giveAwayCases[] = {
    // Once root's, the file could not be linked in by a writer that may not read it.
    {"WriteOnlyFileByAWriterThatMayChangeOwners", Runs::unprivilegedMayChown, writeOnlyForOthers,
     FileReplacement::NewFile::unnamedWherePossible, true},
    {"ReadWriteFileByAWriterThatMayChangeOwners", Runs::unprivilegedMayChown, readWriteForAll,
     FileReplacement::NewFile::unnamedWherePossible, false},
    // Its group the writer may give, its owner not.
    {"ReadWriteFileByAWriterThatMayNotChangeOwners", Runs::unprivileged, readWriteForAll,
     FileReplacement::NewFile::unnamedWherePossible, true},
    // A named new file is its writer's own, by name, until it is given away.
    {"WriteOnlyFileByAWriterThatMayChangeOwnersNamed", Runs::unprivilegedMayChown, writeOnlyForOthers,
     FileReplacement::NewFile::named, true},
    {"ReadWriteFileByAWriterThatMayChangeOwnersNamed", Runs::unprivilegedMayChown, readWriteForAll,
     FileReplacement::NewFile::named, true},
    // What the writer may do decides, not its user: root without the right to override ownership
    // is bound by the same rule.
    {"WriteOnlyFileByRootThatMayOnlyChangeOwners", Runs::rootMayOnlyChown, writeOnlyForOthers,
     FileReplacement::NewFile::unnamedWherePossible, true},
    {"WriteOnlyFileByRoot", Runs::here, writeOnlyForOthers, FileReplacement::NewFile::unnamedWherePossible, false},
    // The kernel reads the rights in effect: one that is only permitted overrides nothing.
    {"WriteOnlyFileByAWriterPermittedButNotUsingTheRightToOverrideOwnership",
     Runs::unprivilegedMayChownOverridePermittedOnly, writeOnlyForOthers,
     FileReplacement::NewFile::unnamedWherePossible, true},
};

INSTANTIATE_TEST_SUITE_P(Table, GivenAway, testing::ValuesIn(giveAwayCases),
                         [](const testing::TestParamInfo<GiveAwayCase>& info) { return std::string(info.param.name); });

// Each call that gives the new file its access, with the file's group and mode just before it.
struct AccessCall {
    std::string call;
    gid_t group;
    mode_t mode;
};

std::vector<AccessCall> accessCalls;

void noteAccessCall(const std::string& call, int fd) {
    struct stat status {};
    ::fstat(fd, &status);
    accessCalls.push_back({call, status.st_gid, status.st_mode & 07777});
}

int recordedChown(int fd, uid_t owner, gid_t group) {
    const bool ownerGiven = owner != static_cast<uid_t>(-1);
    const bool groupGiven = group != static_cast<gid_t>(-1);
    noteAccessCall(ownerGiven && groupGiven ? "owner and group" : ownerGiven ? "owner" : "group", fd);
    return ::fchown(fd, owner, group);
}

int recordedChmod(int fd, mode_t mode) {
    char octal[8];
    std::snprintf(octal, sizeof octal, "%o", static_cast<unsigned>(mode));
    noteAccessCall(std::string("mode ") + octal, fd);
    return ::fchmod(fd, mode);
}

int recordedSetAttribute(int fd, const char* name, const void* value, std::size_t size, int flags) {
    noteAccessCall(std::string("attribute ") + name, fd);
    return ::fsetxattr(fd, name, value, size, flags);
}

// Where the new file has a name from the start, anyone may open it while it takes the old file's
// access; it must grant the writer's group nothing until its group is the old file's.
TEST(NewFileAccess, GroupComesFirstAndTheOwnerLast) {
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    putFile(target, oldContent);
    User user{};
    try {
        needsRoot();
        user = nobodyForSure();
        giveTo(target, user);
        setAttribute(target, "user.note", "kept");
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    {
        ScopedSystemCalls calls;
        accessCalls.clear();
        calls->fchown = recordedChown;
        calls->fchmod = recordedChmod;
        calls->fsetxattr = recordedSetAttribute;
        EXPECT_EQ(replaceWith(target, FileReplacement::NewFile::named, "new"), "(no error)");
    }
    std::vector<std::string> order;
    for (const AccessCall& made : accessCalls) {
        order.push_back(made.call);
        EXPECT_TRUE(made.group == user.gid || (made.mode & 077) == 0)
            << "open to the writer's group before: " << made.call;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"group", "attribute user.note", "mode 640", "owner"}));
    const struct stat written = statusOf(target);
    EXPECT_EQ(fileText(target), "new");
    EXPECT_EQ(written.st_uid, user.uid);
    EXPECT_EQ(written.st_gid, user.gid);
    EXPECT_EQ(written.st_mode & 07777, 0640u);
    EXPECT_EQ(attribute(target, "user.note"), "kept");
}

// The target's name is swapped for the prepared link just before it is first opened, that is after
// the links on the way to it were checked.
fs::path swapIn;

int swappingOpen(int folder, const char* name, int flags, mode_t mode) {
    if (!swapIn.empty() && std::string(name) == "out.kqx") {
        ::renameat(AT_FDCWD, swapIn.c_str(), folder, name);
        swapIn.clear();
    }
    return ::openat(folder, name, flags, mode);
}

struct SwapCase {
    const char* name;
    fs::perms folderAccess;   // of the folder the target is in
    bool othersLink;          // the link swapped in is the user nobody's, else the writer's
    const char* outcome;
    bool linkTargetWritten;
};

void PrintTo(const SwapCase& row, std::ostream* os) { *os << row.name; }

class LinkSwappedIn : public testing::TestWithParam<SwapCase> {};

// Root's private file with a second name, in a folder only root may enter: a write that reached it
// would be made in place.
TEST_P(LinkSwappedIn, IsJudgedAsAnyLink) {
    const SwapCase& row = GetParam();
    testsupport::TempDir temporary;
    const fs::path hidden = temporary.path() / "hidden";
    const fs::path shared = temporary.path() / "shared";
    const fs::path target = shared / "out.kqx";
    fs::create_directory(hidden);
    fs::create_directory(shared);
    fs::permissions(hidden, fs::perms::owner_all);
    fs::permissions(shared, row.folderAccess);
    putFile(hidden / "secret.kqx", oldContent);
    fs::permissions(hidden / "secret.kqx", privateMode);
    fs::create_hard_link(hidden / "secret.kqx", hidden / "also.kqx");
    putFile(target, oldContent);
    fs::create_symlink(hidden / "secret.kqx", shared / "planted");
    try {
        if (row.othersLink) {
            needsRoot();
            giveTo(target, nobodyForSure());
            giveLinkTo(shared / "planted", nobodyForSure());
        }
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    {
        ScopedSystemCalls calls;
        swapIn = shared / "planted";
        calls->openat = swappingOpen;
        FileStreamFactory factory;
        EXPECT_EQ(write(factory, target, frame(2)), row.outcome);
        EXPECT_TRUE(swapIn.empty()) << "the name was never opened";
    }
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(names(shared), std::set<std::string>{"out.kqx"});
    EXPECT_EQ(names(hidden), (std::set<std::string>{"also.kqx", "secret.kqx"}));
    const std::string secret = fileText(hidden / "secret.kqx");
    EXPECT_TRUE(row.linkTargetWritten ? isNewFile(secret, 2) : secret == oldContent);
}

const SwapCase swapCases[] = {
    {"OtherUsersLinkInSharedFolderIsRefused", fs::perms::all | fs::perms::sticky_bit, true,
     "Failed to open file: Permission denied", false},
    {"OwnLinkInPrivateFolderIsFollowed", fs::perms::owner_all, false, "(no error)", true},
};

INSTANTIATE_TEST_SUITE_P(Table, LinkSwappedIn, testing::ValuesIn(swapCases),
                         [](const testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

// Once, right after an open on the way to the target meets a link: what a racing process changes.
void (*change)(const fs::path& folder) = nullptr;
fs::path changeIn;

int changingOpen(int folder, const char* name, int flags, mode_t mode) {
    const int fd = ::openat(folder, name, flags, mode);
    if (fd < 0 && errno == ELOOP && change != nullptr) {
        std::exchange(change, nullptr)(changeIn);
        errno = ELOOP;
    }
    return fd;
}

struct HopRaceCase {
    const char* name;
    fs::path (*prepare)(const fs::path& folder);  // gives the target
    void (*change)(const fs::path& folder);
    void (*check)(const fs::path& folder);
};

void PrintTo(const HopRaceCase& row, std::ostream* os) { *os << row.name; }

class NameChangedBetweenHops : public testing::TestWithParam<HopRaceCase> {};

TEST_P(NameChangedBetweenHops, WriteReachesWhatTheKernelWould) {
    const HopRaceCase& row = GetParam();
    testsupport::TempDir temporary;
    const fs::path target = row.prepare(temporary.path());
    {
        ScopedSystemCalls calls;
        change = row.change;
        changeIn = temporary.path();
        calls->openat = changingOpen;
        FileStreamFactory factory;
        EXPECT_EQ(write(factory, target, frame(2)), "(no error)");
        EXPECT_EQ(change, nullptr) << "no open met a link";
    }
    row.check(temporary.path());
}

// "out.kqx", a link to "real.kqx".
fs::path linkToOldFile(const fs::path& folder) {
    putFile(folder / "real.kqx", oldContent);
    fs::create_symlink("real.kqx", folder / "out.kqx");
    return folder / "out.kqx";
}

// Whatever took the link's name is written, and the file the link named is left alone.
void nameWritten(const fs::path& folder) {
    EXPECT_FALSE(fs::is_symlink(folder / "out.kqx"));
    EXPECT_TRUE(holdsNewFile(folder / "out.kqx", 2));
    EXPECT_EQ(fileText(folder / "real.kqx"), oldContent);
}

const HopRaceCase hopRaceCases[] = {
    {"LinkTurnedIntoAFile", linkToOldFile,
     [](const fs::path& folder) {
         fs::remove(folder / "out.kqx");
         putFile(folder / "out.kqx", oldContent);
     },
     nameWritten},
    {"LinkRemoved", linkToOldFile, [](const fs::path& folder) { fs::remove(folder / "out.kqx"); }, nameWritten},
    // "dl" is a link to the folder "fa", which holds the link "l" to "t.kqx"; once "l" is met, "dl"
    // is turned to "fb". The kernel follows "l" from "fa", where it was found.
    {"FolderLinkTurned",
     [](const fs::path& folder) {
         fs::create_directory(folder / "fa");
         fs::create_directory(folder / "fb");
         fs::create_symlink("fa", folder / "dl");
         fs::create_symlink("t.kqx", folder / "fa" / "l");
         return folder / "dl" / "l";
     },
     [](const fs::path& folder) {
         fs::create_symlink("fb", folder / "turned");
         fs::rename(folder / "turned", folder / "dl");
     },
     [](const fs::path& folder) {
         EXPECT_TRUE(holdsNewFile(folder / "fa" / "t.kqx", 2));
         EXPECT_TRUE(names(folder / "fb").empty());
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, NameChangedBetweenHops, testing::ValuesIn(hopRaceCases),
                         [](const testing::TestParamInfo<HopRaceCase>& info) { return std::string(info.param.name); });

// A name that is a link when opened and no longer one when read, the first `turnsLeft` times it is
// opened: each such look counts among the 40 links followed, as the kernel counts each link it meets.
int turnsLeft = 0;

int openMeetingATurningLink(int folder, const char* name, int flags, mode_t mode) {
    if (turnsLeft > 0 && std::string(name) == "out.kqx") {
        --turnsLeft;
        errno = ELOOP;
        return -1;
    }
    return ::openat(folder, name, flags, mode);
}

struct TurnCase {
    const char* name;
    int turns;
    const char* outcome;
};

void PrintTo(const TurnCase& row, std::ostream* os) { *os << row.name; }

class LinkTurnedWhileLookedAt : public testing::TestWithParam<TurnCase> {};

TEST_P(LinkTurnedWhileLookedAt, CountsAmongTheLinksFollowed) {
    const TurnCase& row = GetParam();
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    putFile(target, oldContent);
    {
        ScopedSystemCalls calls;
        turnsLeft = row.turns;
        calls->openat = openMeetingATurningLink;
        FileStreamFactory factory;
        EXPECT_EQ(write(factory, target, frame(2)), row.outcome);
        EXPECT_EQ(turnsLeft, 0);
    }
    const bool written = std::string(row.outcome) == "(no error)";
    EXPECT_TRUE(written ? holdsNewFile(target, 2) : fileText(target) == oldContent);
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
}

const TurnCase turnCases[] = {
    {"FortyTimesIsFollowed", 40, "(no error)"},
    {"FortyOneTimesIsRefused", 41, "Failed to open file: Too many levels of symbolic links"},
};

INSTANTIATE_TEST_SUITE_P(Table, LinkTurnedWhileLookedAt, testing::ValuesIn(turnCases),
                         [](const testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.name); });

}  // namespace
