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

INSTANTIATE_TEST_SUITE_P(NewFiles, Commit,
                         bothKinds,
                         [](const testing::TestParamInfo<FileReplacement::NewFile>& info) {
                             return kindName(info.param);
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

}  // namespace
