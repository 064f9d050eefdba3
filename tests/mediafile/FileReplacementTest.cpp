#include "framlith/mediafile/FileReplacement.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "framlith/mediafile/FileStreamFactory.h"
#include "tests/mediafile/FailingFileStream.h"
#include "tests/mediafile/ForwardingFileStream.h"
#include "tests/mediafile/SafeWriteSupport.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using Framlith::FileReplacement;

namespace {

using namespace safewrite;

class StreamFactory : public IFileStreamFactory {
public:
    explicit StreamFactory(std::function<std::unique_ptr<IFileStream>()> make) : make_(std::move(make)) {}
    std::unique_ptr<IFileStream> create() override { return make_(); }

private:
    std::function<std::unique_ptr<IFileStream>()> make_;
};

// Permissions by name, of every file in a folder and of the file being written ("(written)").
using Sighting = std::map<std::string, fs::perms>;

// Before its first write, notes what anyone looking at the folder could see of the write.
class ObservingFileStream : public writertest::ForwardingFileStream {
public:
    ObservingFileStream(fs::path folder, Sighting& seen) : folder_(std::move(folder)), seen_(seen) {}

    using ForwardingFileStream::open;
    void open(const std::string& path, std::ios_base::openmode mode) override {
        opened_ = path;
        inner_.open(path, mode);
    }
    void write(const char* buffer, std::int64_t count) override {
        if (seen_.empty()) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
                seen_[entry.path().filename().string()] = fs::symlink_status(entry.path()).permissions();
            seen_["(written)"] = fs::status(opened_).permissions();
        }
        inner_.write(buffer, count);
    }

private:
    fs::path folder_;
    Sighting& seen_;
    std::string opened_;
};

struct Scene {
    fs::path folder;       // the case's own folder, open to everyone
    fs::path mountPoint;   // where the case mounted something, if anywhere
    Sighting seen;         // what an observing stream saw, for writes run in this process
    struct stat old {};    // of the old file, for a case that notes it
    std::size_t descriptors = 0;  // this process held before the write, for a case that notes them
};

struct SafeWriteCase {
    const char* name;
    fs::path (*prepare)(Scene&);  // makes what the case starts from; gives the target
    Runs runs;
    int side;              // of the frame written
    int failingWrite;      // the stream fails as FailingFileStream does, or not at all (-1)
    const char* outcome;   // the writer's message, or "(no error)"
    void (*check)(const Scene&, const fs::path& target);
};

void PrintTo(const SafeWriteCase& row, std::ostream* os) { *os << row.name; }

// Every case writes into a fresh folder under a fresh temporary folder that the user nobody can
// reach, as the unprivileged cases run as nobody in a child process when the tests run as root.
class SafeWrite : public testing::TestWithParam<SafeWriteCase> {
protected:
    void SetUp() override {
        // A known umask, so that a mode kept only where the umask allows it shows.
        umask_ = ::umask(022);
        fs::permissions(temporary.path(), fs::perms::all);
        scene.folder = temporary.path() / "folder";
        fs::create_directory(scene.folder);
        fs::permissions(scene.folder, fs::perms::all);
    }
    void TearDown() override {
        if (!scene.mountPoint.empty())
            ::umount2(scene.mountPoint.c_str(), MNT_DETACH);
        std::error_code ignored;
        fs::permissions(scene.folder, fs::perms::all, ignored);
        ::umask(umask_);
    }

    std::string run(const SafeWriteCase& row, const fs::path& target) {
        const fs::path folder = target.parent_path();
        StreamFactory observing([&] { return std::make_unique<ObservingFileStream>(folder, scene.seen); });
        writertest::FailingFileStreamFactory failing(row.failingWrite);
        IFileStreamFactory& factory = row.failingWrite < 0 ? static_cast<IFileStreamFactory&>(observing) : failing;
        return runWrite(row.runs, [&] { return write(factory, target, frame(row.side)); });
    }

    testsupport::TempDir temporary;
    Scene scene;
    mode_t umask_ = 0;
};

TEST_P(SafeWrite, GivesTheOutcomeAUserExpects) {
    const SafeWriteCase& row = GetParam();
    try {
        const fs::path target = row.prepare(scene);
        EXPECT_EQ(run(row, target), row.outcome);
        row.check(scene, target);
    } catch (const Unavailable& unavailable) {
        GTEST_SKIP() << unavailable.reason;
    }
}

fs::path oldFile(Scene& scene) {
    const fs::path target = scene.folder / "out.kqx";
    putFile(target, oldContent);
    return target;
}

const fs::perms writableByAll = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;

void lock(const fs::path& folder) { fs::permissions(folder, writableByAll, fs::perm_options::remove); }

fs::path oldFileWritableByAll(Scene& scene) {
    const fs::path target = oldFile(scene);
    fs::permissions(target, writableByAll, fs::perm_options::add);
    return target;
}

// Sticky and open to everyone, as /tmp is.
void makeShared(const fs::path& folder) { fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit); }

// The unprivileged user's own old file, in a folder it may not change.
fs::path ownOldFileInLockedFolder(Scene& scene) {
    const fs::path target = oldFile(scene);
    if (::geteuid() == 0)
        giveTo(target, nobodyForSure());
    lock(scene.folder);
    return target;
}

void newFileAlone(const Scene& scene, const fs::path& target) {
    EXPECT_TRUE(holdsNewFile(target, 2));
    EXPECT_EQ(names(scene.folder), std::set<std::string>{target.filename().string()});
}

// Notes the old file's inode, to tell afterwards whether it was written in place or replaced.
fs::path noted(Scene& scene, const fs::path& target) {
    scene.old = statusOf(target);
    return target;
}

// A file that everyone may write, with set-ID bits; its inode noted.
template <fs::perms setIdBits>
fs::path setIdFileWritableByAll(Scene& scene) {
    const fs::path target = oldFileWritableByAll(scene);
    fs::permissions(target, setIdBits, fs::perm_options::add);
    return noted(scene, target);
}

void writtenInPlace(const Scene& scene, const fs::path& target) {
    newFileAlone(scene, target);
    EXPECT_EQ(statusOf(target).st_ino, scene.old.st_ino);
}

void replaced(const Scene& scene, const fs::path& target) {
    newFileAlone(scene, target);
    EXPECT_NE(statusOf(target).st_ino, scene.old.st_ino);
}

// The target has the old file's owner, group and mode.
void accessKept(const Scene& scene, const fs::path& target) {
    const struct stat now = statusOf(target);
    EXPECT_EQ(now.st_uid, scene.old.st_uid);
    EXPECT_EQ(now.st_gid, scene.old.st_gid);
    EXPECT_EQ(now.st_mode & 07777, scene.old.st_mode & 07777);
}

void writtenInPlaceWithItsAccess(const Scene& scene, const fs::path& target) {
    writtenInPlace(scene, target);
    accessKept(scene, target);
}

void replacedWithItsAccess(const Scene& scene, const fs::path& target) {
    replaced(scene, target);
    accessKept(scene, target);
}

void oldFileAlone(const Scene& scene, const fs::path& target) {
    EXPECT_EQ(fileText(target), oldContent);
    EXPECT_EQ(names(scene.folder), std::set<std::string>{target.filename().string()});
}

void nothingMade(const Scene& scene, const fs::path&) { EXPECT_TRUE(names(scene.folder).empty()); }

fs::path fullDevice(Scene& scene) { return fullDeviceIn(scene.folder); }

void deviceKept(const Scene&, const fs::path& target) { EXPECT_TRUE(fs::is_character_file(target)); }

const char* const aclName = "system.posix_acl_access";

const fs::perms mode640 = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
const fs::perms mode644 = mode640 | fs::perms::others_read;
const fs::perms mode755 = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                          fs::perms::others_read | fs::perms::others_exec;

// The unprivileged user's old file with `mode`: nobody's where the tests run as root, else the runner's own.
template <fs::perms mode>
fs::path unprivilegedFileWithMode(Scene& scene) {
    const fs::path target = oldFile(scene);
    if (::geteuid() == 0)
        giveTo(target, nobodyForSure());
    fs::permissions(target, mode);
    return noted(scene, target);
}

// Replaced by a new file, not written in place, with the old file's mode.
template <fs::perms mode>
void replacedWithMode(const Scene& scene, const fs::path& target) {
    replaced(scene, target);
    EXPECT_EQ(fs::status(target).permissions(), mode);
}

// The user daemon's file that everyone may read, in a shared folder of the user nobody's, or of the
// writer's (root's) own.
template <bool nobodysFolder>
fs::path daemonsFileInSharedFolder(Scene& scene) {
    needsRoot();
    const fs::path target = oldFile(scene);
    fs::permissions(target, mode644);
    giveTo(target, userForSure("daemon"));
    makeShared(scene.folder);
    if (nobodysFolder)
        giveTo(scene.folder, nobodyForSure());
    return noted(scene, target);
}

// A private file of root's in a folder of its own, beside the case's folder.
fs::path hiddenFile(const Scene& scene) { return scene.folder.parent_path() / "hidden" / "secret.kqx"; }

// The case's folder with the permissions `access`, and in it "out.kqx", the user nobody's link to
// root's hidden file.
template <fs::perms access>
fs::path otherUsersLinkToHiddenFile(Scene& scene) {
    needsRoot();
    const fs::path hidden = hiddenFile(scene);
    fs::create_directory(hidden.parent_path());
    fs::permissions(hidden.parent_path(), fs::perms::owner_all);
    putFile(hidden, oldContent);
    fs::permissions(hidden, privateMode);
    fs::permissions(scene.folder, access);
    fs::create_symlink(hidden, scene.folder / "out.kqx");
    giveLinkTo(scene.folder / "out.kqx", nobodyForSure());
    return scene.folder / "out.kqx";
}

void hiddenFileWritten(const Scene& scene, const fs::path& target) {
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(holdsNewFile(hiddenFile(scene), 2));
    EXPECT_EQ(names(hiddenFile(scene).parent_path()), std::set<std::string>{"secret.kqx"});
}

std::size_t openDescriptors() {
    const fs::directory_iterator listing("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fs::begin(listing), fs::end(listing)));
}

// "out.kqx" and the links after it, `links` in all, each to the next by a relative text that starts
// with `steps` "./" steps, the last to "real.kqx". Notes the descriptors this process holds.
template <int links, int steps>
fs::path chainOfLinks(Scene& scene) {
    scene.descriptors = openDescriptors();
    std::string padding;
    for (int k = 0; k < steps; ++k)
        padding += "./";
    for (int k = 1; k <= links; ++k) {
        const std::string name = k == 1 ? "out.kqx" : "c" + std::to_string(k - 1);
        const std::string next = k == links ? "real.kqx" : "c" + std::to_string(k);
        fs::create_symlink(padding + next, scene.folder / name);
    }
    return scene.folder / "out.kqx";
}

// Each hop's folder is closed once the next is open.
template <int links>
void chainFollowed(const Scene& scene, const fs::path& target) {
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_TRUE(holdsNewFile(scene.folder / "real.kqx", 2));
    EXPECT_EQ(names(scene.folder).size(), links + 1u);
    EXPECT_EQ(openDescriptors(), scene.descriptors);
}

template <int links>
void chainLeftAlone(const Scene& scene, const fs::path& target) {
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(names(scene.folder).size(), std::size_t{links});
    EXPECT_EQ(openDescriptors(), scene.descriptors);
}

const SafeWriteCase safeWriteCases[] = {
    {"OwnFileInLockedFolderIsWrittenInPlace", ownOldFileInLockedFolder, Runs::unprivileged, 2, -1, "(no error)",
     newFileAlone},
    // The longest names leave no room for a temporary name made from them.
    {"NameOf250Bytes",
     [](Scene& scene) {
         const fs::path target = scene.folder / (std::string(246, 'n') + ".kqx");
         putFile(target, oldContent);
         return target;
     },
     Runs::here, 2, -1, "(no error)", newFileAlone},
    {"DanglingLinkIsFollowed",
     [](Scene& scene) {
         fs::create_symlink("real.kqx", scene.folder / "out.kqx");
         return scene.folder / "out.kqx";
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_EQ(fs::read_symlink(target), "real.kqx");
         EXPECT_TRUE(holdsNewFile(scene.folder / "real.kqx", 2));
         EXPECT_EQ(names(scene.folder), (std::set<std::string>{"out.kqx", "real.kqx"}));
     }},
    {"LinkToAFileInAnotherFolderIsFollowed",
     [](Scene& scene) {
         fs::create_directory(scene.folder / "real");
         putFile(scene.folder / "real" / "file.kqx", oldContent);
         fs::create_symlink(scene.folder / "real" / "file.kqx", scene.folder / "out.kqx");
         return scene.folder / "out.kqx";
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_TRUE(holdsNewFile(scene.folder / "real" / "file.kqx", 2));
         EXPECT_EQ(names(scene.folder / "real"), std::set<std::string>{"file.kqx"});
     }},
    // As many links as the kernel follows, and one more; and a chain whose texts, joined, would make
    // a path longer than a path may be, which the kernel follows hop by hop.
    // Only the link's last name is looked up in the folder its folder part leads to.
    {"RelativeLinkIntoASubfolderIsFollowed",
     [](Scene& scene) {
         fs::create_directory(scene.folder / "renders");
         putFile(scene.folder / "renders" / "out.kqx", oldContent);
         fs::create_symlink("renders/out.kqx", scene.folder / "out.kqx");
         return scene.folder / "out.kqx";
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_TRUE(holdsNewFile(scene.folder / "renders" / "out.kqx", 2));
         EXPECT_EQ(names(scene.folder / "renders"), std::set<std::string>{"out.kqx"});
     }},
    {"ChainOf40LinksIsFollowed", chainOfLinks<40, 0>, Runs::here, 2, -1, "(no error)", chainFollowed<40>},
    {"ChainOf41LinksIsRefused", chainOfLinks<41, 0>, Runs::here, 2, -1,
     "Failed to open file: Too many levels of symbolic links", chainLeftAlone<41>},
    {"ChainOfLongRelativeLinksIsFollowed", chainOfLinks<25, 98>, Runs::here, 2, -1, "(no error)",
     chainFollowed<25>},
    // The kernel's rule for links in shared folders holds whatever the machine is set to: a link
    // there that neither the writer nor the folder's owner owns is not followed. A folder that is
    // only sticky, or only open to everyone, is no shared folder.
    {"OtherUsersLinkInSharedFolderIsRefused", otherUsersLinkToHiddenFile<fs::perms::all | fs::perms::sticky_bit>,
     Runs::here, 2, -1, "Failed to open file: Permission denied",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_EQ(names(scene.folder), std::set<std::string>{"out.kqx"});
         EXPECT_EQ(fileText(hiddenFile(scene)), oldContent);
         EXPECT_EQ(names(hiddenFile(scene).parent_path()), std::set<std::string>{"secret.kqx"});
     }},
    {"OtherUsersLinkInWorldWritableFolderIsFollowed", otherUsersLinkToHiddenFile<fs::perms::all>, Runs::here, 2,
     -1, "(no error)", hiddenFileWritten},
    {"OtherUsersLinkInStickyFolderIsFollowed", otherUsersLinkToHiddenFile<mode755 | fs::perms::sticky_bit>,
     Runs::here, 2, -1, "(no error)", hiddenFileWritten},
    {"FolderOwnersLinkInSharedFolderIsFollowed",
     [](Scene& scene) {
         putFile(scene.folder / "real.kqx", oldContent);
         if (::geteuid() == 0)
             giveTo(scene.folder / "real.kqx", nobodyForSure());
         fs::create_symlink("real.kqx", scene.folder / "out.kqx");
         makeShared(scene.folder);
         return scene.folder / "out.kqx";
     },
     Runs::unprivileged, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_TRUE(fs::is_symlink(target));
         EXPECT_TRUE(holdsNewFile(scene.folder / "real.kqx", 2));
         EXPECT_EQ(names(scene.folder), (std::set<std::string>{"out.kqx", "real.kqx"}));
     }},
    {"HardLinkedFileChangesUnderEveryName",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         fs::create_hard_link(target, scene.folder / "other.kqx");
         return target;
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         EXPECT_TRUE(fs::equivalent(target, scene.folder / "other.kqx"));
         EXPECT_TRUE(holdsNewFile(scene.folder / "other.kqx", 2));
     }},
    // Root may give a new file another user's owner and group; changing them drops the set-ID bits,
    // which must come back.
    {"OtherUsersFileIsReplacedWithItsOwnerAndMode",
     [](Scene& scene) {
         needsRoot();
         return unprivilegedFileWithMode<fs::perms::set_uid | fs::perms::set_gid | mode755>(scene);
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         replacedWithMode<fs::perms::set_uid | fs::perms::set_gid | mode755>(scene, target);
         EXPECT_EQ(statusOf(target).st_uid, nobody()->uid);
         EXPECT_EQ(statusOf(target).st_gid, nobody()->gid);
     }},
    // With the right to change owners and no other, the attributes and the mode are set while the new
    // file is still the writer's.
    {"OtherUsersFileIsReplacedByAWriterThatMayChangeOwners",
     [](Scene& scene) {
         const fs::path target = oldFileWritableByAll(scene);
         setAttribute(target, "user.note", "kept");
         return noted(scene, target);
     },
     Runs::unprivilegedMayChown, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         replacedWithMode<fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read | writableByAll>(
             scene, target);
         EXPECT_EQ(statusOf(target).st_uid, 0u);
         EXPECT_EQ(statusOf(target).st_gid, 0u);
         EXPECT_EQ(attribute(target, "user.note"), "kept");
     }},
    // In a shared folder only the file's owner, the folder's owner or a process that may override
    // ownership renames over a file; the right to change owners alone is not enough.
    {"OtherUsersFileInSharedFolderIsWrittenInPlaceByAWriterThatMayChangeOwners",
     [](Scene& scene) {
         const fs::path target = oldFileWritableByAll(scene);
         makeShared(scene.folder);
         return noted(scene, target);
     },
     Runs::unprivilegedMayChown, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         writtenInPlace(scene, target);
         EXPECT_EQ(statusOf(target).st_uid, 0u);
     }},
    // Root that may not override ownership is held by the same rule in another user's shared folder,
    // and replaces the file in its own.
    {"OtherUsersFileInOtherUsersSharedFolderIsWrittenInPlaceByRootThatMayNotOverrideOwnership",
     daemonsFileInSharedFolder<true>, Runs::rootMayNotOverrideOwnership, 2, -1, "(no error)",
     writtenInPlaceWithItsAccess},
    {"OtherUsersFileInOwnSharedFolderIsReplacedByRootThatMayNotOverrideOwnership",
     daemonsFileInSharedFolder<false>, Runs::rootMayNotOverrideOwnership, 2, -1, "(no error)",
     replacedWithItsAccess},
    // Giving the new file away drops its set-user-ID bit, which only the owner may set again.
    {"OtherUsersSetUserIdFileIsWrittenInPlaceByAWriterThatMayChangeOwners",
     setIdFileWritableByAll<fs::perms::set_uid>, Runs::unprivilegedMayChown, 2, -1, "(no error)",
     writtenInPlace},
    // A writer outside the file's group cannot give the new file its set-group-ID bit (not executable
    // by the group, so the file may still be given away), and once the file is another user's it may
    // not try again.
    {"OtherUsersSetGroupIdFileIsWrittenInPlaceByAWriterThatMayChangeOwners",
     setIdFileWritableByAll<fs::perms::set_gid>, Runs::unprivilegedMayChown, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         writtenInPlace(scene, target);
         EXPECT_EQ(statusOf(target).st_uid, 0u);
         EXPECT_EQ(statusOf(target).st_gid, 0u);
     }},
    {"OtherUsersWritableFileKeepsItsOwner",
     [](Scene& scene) {
         needsRoot();
         return oldFileWritableByAll(scene);
     },
     Runs::unprivileged, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         newFileAlone(scene, target);
         EXPECT_EQ(statusOf(target).st_uid, 0u);
     }},
    {"SetUserIdBitIsKept", unprivilegedFileWithMode<fs::perms::set_uid | mode755>, Runs::unprivileged, 2, -1,
     "(no error)", replacedWithMode<fs::perms::set_uid | mode755>},
    {"SetGroupIdBitIsKept", unprivilegedFileWithMode<fs::perms::set_gid | mode755>, Runs::unprivileged, 2, -1,
     "(no error)", replacedWithMode<fs::perms::set_gid | mode755>},
    {"ModeBeyondTheUmaskIsKept", oldFileWritableByAll, Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         newFileAlone(scene, target);
         EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read | writableByAll);
     }},
    // What anyone could see while the bytes were written: the private target and the file written
    // with its mode, nothing else.
    {"PrivateFileStaysPrivateWhileWritten",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         fs::permissions(target, privateMode);
         return target;
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         newFileAlone(scene, target);
         EXPECT_EQ(fs::status(target).permissions(), privateMode);
         EXPECT_EQ(scene.seen, (Sighting{{"out.kqx", privateMode}, {"(written)", privateMode}}));
     }},
    // A folder's default access control list gives every new file in it an access list; the old
    // file has none, and so must the new one.
    {"AccessListTheFolderGivesIsDropped",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         fs::permissions(target, mode640);
         setAttribute(scene.folder, "system.posix_acl_default", aclGivingNobodyWrite(nobodyForSure().uid));
         return noted(scene, target);
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         replacedWithMode<mode640>(scene, target);
         EXPECT_EQ(attribute(target, aclName), "(none)");
     }},
    {"ExtendedAttributesAndAccessListAreKept",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         setAttribute(target, "user.note", "kept");
         setAttribute(target, aclName, aclGivingNobodyWrite(nobodyForSure().uid));
         return noted(scene, target);
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         replaced(scene, target);
         EXPECT_EQ(attribute(target, "user.note"), "kept");
         EXPECT_EQ(attribute(target, aclName), aclGivingNobodyWrite(nobody()->uid));
     }},
    // Only a privileged process may set a security attribute: the new file could not carry it.
    {"AttributeANewFileCannotTakeKeepsTheFile",
     [](Scene& scene) {
         needsRoot();
         const fs::path target = oldFile(scene);
         setAttribute(target, "security.framlith-test", "label");
         giveTo(target, nobodyForSure());
         return noted(scene, target);
     },
     Runs::unprivileged, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         writtenInPlace(scene, target);
         EXPECT_EQ(attribute(target, "security.framlith-test"), "label");
     }},
    {"FailedWriteKeepsTheOldFileAndLeavesNothing", oldFile, Runs::here, 2, 3,
     "Failed to write file: No space left on device", oldFileAlone},
    // The few bytes of a small frame wait in the stream's buffer until the close.
    {"FullDeviceAtTheClose", fullDevice, Runs::here, 1, -1, "Failed to close file: No space left on device",
     deviceKept},
    {"FullDeviceAtTheWrite", fullDevice, Runs::here, 512, -1, "Failed to write file: No space left on device",
     deviceKept},
    {"FullFileSystemKeepsTheOldFileAndLeavesNothing",
     [](Scene& scene) {
         if (::mount("tmpfs", scene.folder.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0)
             throw Unavailable{std::string("cannot mount a small file system: ") + std::strerror(errno)};
         scene.mountPoint = scene.folder;
         return oldFile(scene);
     },
     Runs::here, 256, -1, "Failed to write file: No space left on device", oldFileAlone},
    // A file mounted on the target's name cannot be renamed over.
    {"FileMountedOnTheTargetIsWrittenInPlace",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         const fs::path mounted = scene.folder.parent_path() / "mounted.kqx";
         putFile(mounted, oldContent);
         if (::mount(mounted.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
             throw Unavailable{std::string("cannot mount a file on another: ") + std::strerror(errno)};
         scene.mountPoint = target;
         return target;
     },
     Runs::here, 2, -1, "(no error)",
     [](const Scene& scene, const fs::path& target) {
         newFileAlone(scene, target);
         EXPECT_TRUE(holdsNewFile(scene.folder.parent_path() / "mounted.kqx", 2));
     }},
    {"MissingFolder", [](Scene& scene) { return scene.folder / "missing" / "out.kqx"; }, Runs::here, 2, -1,
     "Failed to open file: No such file or directory", nothingMade},
    {"NewFileInLockedFolder",
     [](Scene& scene) {
         lock(scene.folder);
         return scene.folder / "out.kqx";
     },
     Runs::unprivileged, 2, -1, "Failed to open file: Permission denied", nothingMade},
    {"FolderAsTarget",
     [](Scene& scene) {
         fs::create_directory(scene.folder / "out.kqx");
         return scene.folder / "out.kqx";
     },
     Runs::here, 2, -1, "Failed to open file: Is a directory",
     [](const Scene&, const fs::path& target) { EXPECT_TRUE(fs::is_empty(target)); }},
    // Replacing needs no right to write the file itself, but the user said the file is not to change.
    {"WriteProtectedFile",
     [](Scene& scene) {
         const fs::path target = oldFile(scene);
         fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return target;
     },
     Runs::unprivileged, 2, -1, "Failed to open file: Permission denied", oldFileAlone},
};

INSTANTIATE_TEST_SUITE_P(Table, SafeWrite, testing::ValuesIn(safeWriteCases),
                         [](const testing::TestParamInfo<SafeWriteCase>& info) { return std::string(info.param.name); });

// Writes in pieces, each reported to a pipe, slowly enough to be killed half-way.
class SlowFileStream : public writertest::ForwardingFileStream {
public:
    explicit SlowFileStream(int progress) : progress_(progress) {}

    void write(const char* buffer, std::int64_t count) override {
        constexpr std::int64_t piece = 256 * 1024;
        for (std::int64_t at = 0; at < count && !inner_.fail(); at += piece) {
            inner_.write(buffer + at, std::min(piece, count - at));
            report(progress_, ".");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    int progress_;
};

TEST(KilledWrite, LeavesTheOldOrTheWholeNewFileAndNothingElse) {
    testsupport::TempDir temporary;
    const fs::path target = temporary.path() / "out.kqx";
    putFile(target, oldContent);
    constexpr int side = 4608;  // 64 MB of pixels
    Child child([&](int progress) {
        StreamFactory slow([progress] { return std::make_unique<SlowFileStream>(progress); });
        write(slow, target, frame(side));
    });
    ASSERT_EQ(child.read(16).size(), 16u) << "the write ended early";
    child.kill();
    child.wait();
    EXPECT_TRUE(fileText(target) == oldContent || holdsNewFile(target, side));
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{"out.kqx"});
}

// Where a file system has no unnamed files: the new file has a short name beside the target, is as
// private as the target from the start, and is gone once done, committed or not.
TEST(NamedNewFile, IsShortAndPrivateAndLeavesNothing) {
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "committed" : "abandoned");
        testsupport::TempDir temporary;
        const std::string name(250, 'n');
        const fs::path target = temporary.path() / name;
        putFile(target, oldContent);
        fs::permissions(target, privateMode);
        {
            FileReplacement replacement(target, FileReplacement::NewFile::named);
            writeText(replacement, "new");
            std::set<std::string> beside = names(temporary.path());
            ASSERT_EQ(beside.erase(name), 1u);
            ASSERT_EQ(beside.size(), 1u);
            EXPECT_LT(beside.begin()->size(), 16u);
            EXPECT_EQ(fs::status(temporary.path() / *beside.begin()).permissions(), privateMode);
            if (commit)
                replacement.commit();
        }
        EXPECT_EQ(fileText(target), commit ? "new" : oldContent);
        EXPECT_EQ(fs::status(target).permissions(), privateMode);
        EXPECT_EQ(names(temporary.path()), std::set<std::string>{name});
    }
}

// A link of the system's own to a file a process holds open names no path to follow: it is opened
// through, as the kernel follows it, and what it reaches is written in place.
struct HeldOpenCase {
    const char* name;
    bool pipe;            // a pipe's writing end, else a file whose name was removed
    bool standardOutput;  // reached as standard output's link (/dev/stdout), else as /dev/fd/N
};

void PrintTo(const HeldOpenCase& row, std::ostream* os) { *os << row.name; }

class HeldOpenFile : public testing::TestWithParam<HeldOpenCase> {};

// What a descriptor's file holds from its start, or all a pipe's reading end gives.
std::string heldText(int fd, bool pipe) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = pipe ? ::read(fd, buffer, sizeof buffer) : ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

TEST_P(HeldOpenFile, IsWrittenInPlaceThroughItsLink) {
    const HeldOpenCase& row = GetParam();
    testsupport::TempDir temporary;
    int ends[2] = {-1, -1};
    if (row.pipe) {
        ASSERT_EQ(::pipe(ends), 0);
    } else {
        const fs::path name = temporary.path() / "x.kqx";
        ends[0] = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(ends[0], 0);
        ends[1] = ::dup(ends[0]);
        ::unlink(name.c_str());
    }
    // Links of the test's own, of the shape of the system's: a writer that mistook what they reach
    // for a file to replace changes nothing outside the test's folder.
    const fs::path link = temporary.path() / (row.standardOutput ? "stdout" : "fd");
    fs::create_symlink(row.standardOutput ? "/proc/self/fd/1" : "/proc/self/fd", link);
    Child child([&](int pipe) {
        fs::path target = link / std::to_string(ends[1]);
        if (row.standardOutput) {
            ::dup2(ends[1], STDOUT_FILENO);
            target = link;
        }
        FileStreamFactory factory;
        report(pipe, write(factory, target, frame(2)));
    });
    EXPECT_EQ(child.read(), "(no error)");
    child.wait();
    ::close(ends[1]);
    const std::string text = heldText(ends[0], row.pipe);
    ::close(ends[0]);
    EXPECT_TRUE(isNewFile(text, 2));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(names(temporary.path()), std::set<std::string>{link.filename().string()});
}

const HeldOpenCase heldOpenCases[] = {
    {"PipeAsDevFd", true, false},
    {"PipeAsStandardOutput", true, true},
    {"UnlinkedFileAsDevFd", false, false},
    {"UnlinkedFileAsStandardOutput", false, true},
};

INSTANTIATE_TEST_SUITE_P(Table, HeldOpenFile, testing::ValuesIn(heldOpenCases),
                         [](const testing::TestParamInfo<HeldOpenCase>& info) { return std::string(info.param.name); });

}  // namespace
