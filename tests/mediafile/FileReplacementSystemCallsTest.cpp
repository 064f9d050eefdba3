// Safe writing where the system calls decide it: their order, their failures, and a name changed
// between two of them, brought about by putting test calls in the platform file's table.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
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
        std::ofstream(replacement.writePath(), std::ios::binary) << text;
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
        std::ofstream(replacement.writePath(), std::ios::binary) << "new";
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

class GivenAway : public testing::TestWithParam<FileReplacement::NewFile> {};

// A writer that may change owners, and nothing else, replaces root's file that it may write but not
// read: once the new file is root's, the writer could no longer link it in.
TEST_P(GivenAway, NewFileIsLinkedInByAWriterThatMayChangeOwners) {
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    fs::permissions(temporary.path(), fs::perms::all);
    putFile(target, oldContent);
    const fs::perms mode622 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_write |
                              fs::perms::others_write;
    fs::permissions(target, mode622);
    const ino_t inode = statusOf(target).st_ino;
    try {
        needsRoot();
        ScopedSystemCalls calls;
        calls->linkat = linkAsTheKernelRules;
        EXPECT_EQ(runWrite(Runs::unprivilegedMayChown, [&] { return replaceWith(target, GetParam(), "new"); }),
                  "(no error)");
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
    EXPECT_EQ(fileText(target), "new");
    EXPECT_NE(statusOf(target).st_ino, inode);
    EXPECT_EQ(statusOf(target).st_uid, 0u);
    EXPECT_EQ(fs::status(target).permissions(), mode622);
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
}

INSTANTIATE_TEST_SUITE_P(NewFiles, GivenAway, bothKinds, newFileName);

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

}  // namespace
