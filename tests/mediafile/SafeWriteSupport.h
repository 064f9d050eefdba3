#pragma once

// What the tests of safe writing share: files and folders looked at as a user would, the frame
// written, the user nobody, child processes that write with fewer rights, an access control list
// and a full device of the test's own.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>

#include "framlith/mediafile/FileReplacement.h"
#include "framlith/mediafile/FileStreamFactory.h"
#include "framlith/mediafile/IFileStream.h"
#include "framlith/mediafile/MediaFileWriter.h"
#include "framlith/mediafile/PathEncoding.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/FrameProbes.h"

namespace safewrite {

namespace fs = std::filesystem;

inline const std::string oldContent = "old";
inline const fs::perms privateMode = fs::perms::owner_read | fs::perms::owner_write;

inline void putFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found;
}

// A `side` x `side` RGB frame; the writer makes a file of 28 header bytes and the pixels of it.
inline std::unique_ptr<Tolvane::IFrame> frame(int side) {
    return std::make_unique<testsupport::ImageFrameProbe>(Tolvane::FrameFormat::RGB_U8(), side, side,
                                                          cv::Mat(side, side, CV_8UC3, cv::Scalar(7, 8, 9)));
}

inline std::size_t newFileSize(int side) { return 28u + 3u * static_cast<std::size_t>(side * side); }

inline bool isNewFile(const std::string& text, int side) {
    return text.size() == newFileSize(side) && text.compare(0, 4, "9qx ") == 0;
}

inline bool holdsNewFile(const fs::path& path, int side) { return isNewFile(fileText(path), side); }

inline std::string write(IFileStreamFactory& factory, const fs::path& target, std::unique_ptr<Tolvane::IFrame> frame) {
    return testsupport::errorOf(
        [&] { Framlith::writeMediaFile(factory, Framlith::widenPath(target.string()), std::move(frame)); });
}

// Writes `text` through the stream the replacement opens, as the writer does.
inline void writeText(Framlith::FileReplacement& replacement, const std::string& text) {
    FileStreamFactory factory;
    const std::unique_ptr<IFileStream> stream = replacement.openStream(factory);
    ASSERT_TRUE(stream && stream->is_open());
    stream->write(text.data(), static_cast<std::int64_t>(text.size()));
    stream->close();
    ASSERT_FALSE(stream->fail());
}

// The case cannot be set up here; the test skips with this reason.
struct Unavailable {
    std::string reason;
};

struct User {
    uid_t uid;
    gid_t gid;
};

inline std::optional<User> userNamed(const char* name) {
    const passwd* entry = ::getpwnam(name);
    if (entry == nullptr)
        return std::nullopt;
    return User{entry->pw_uid, entry->pw_gid};
}

inline std::optional<User> nobody() { return userNamed("nobody"); }

inline void needsRoot() {
    if (::geteuid() != 0)
        throw Unavailable{"only root can give a file to another user"};
}

inline User userForSure(const char* name) {
    const std::optional<User> user = userNamed(name);
    if (!user)
        throw Unavailable{std::string("no user ") + name};
    return *user;
}

inline User nobodyForSure() { return userForSure("nobody"); }

inline void giveTo(const fs::path& path, const User& user) {
    if (::chown(path.c_str(), user.uid, user.gid) != 0)
        throw Unavailable{"cannot give a file to another user"};
}

inline void giveLinkTo(const fs::path& link, const User& user) {
    if (::lchown(link.c_str(), user.uid, user.gid) != 0)
        throw Unavailable{"cannot give a link to nobody"};
}

inline struct stat statusOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        ADD_FAILURE() << "no status of " << path;
    return status;
}

inline void setAttribute(const fs::path& path, const std::string& name, const std::string& value) {
    if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) != 0)
        throw Unavailable{"cannot set the attribute " + name + ": " + std::strerror(errno)};
}

inline std::string attribute(const fs::path& path, const std::string& name) {
    char value[256];
    const ssize_t size = ::getxattr(path.c_str(), name.c_str(), value, sizeof value);
    return size < 0 ? "(none)" : std::string(value, static_cast<std::size_t>(size));
}

// A forked child that runs `body` and ends; what it writes to the report pipe reaches the parent.
class Child {
public:
    explicit Child(const std::function<void(int report)>& body) {
        int ends[2];
        if (::pipe(ends) != 0)
            throw std::runtime_error("no pipe");
        pid_ = ::fork();
        if (pid_ < 0)
            throw std::runtime_error("no child process");
        if (pid_ == 0) {
            ::close(ends[0]);
            try {
                body(ends[1]);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        ::close(ends[1]);
        report_ = ends[0];
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (status_ < 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
        ::close(report_);
    }

    // What the child reported, up to `most` bytes; all of it when it ends before.
    std::string read(std::size_t most = std::string::npos) {
        std::string text;
        char buffer[4096];
        while (text.size() < most) {
            const ssize_t got = ::read(report_, buffer, std::min(sizeof buffer, most - text.size()));
            if (got <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }
    void kill() { ::kill(pid_, SIGKILL); }
    int wait() {
        while (status_ < 0 && ::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int report_ = -1;
    int status_ = -1;
};

inline void report(int pipe, const std::string& text) {
    for (std::size_t sent = 0; sent < text.size();) {
        const ssize_t put = ::write(pipe, text.data() + sent, text.size() - sent);
        if (put <= 0)
            ::_exit(1);
        sent += static_cast<std::size_t>(put);
    }
}

inline constexpr int cannotDropRights = 77;

// Where the write runs: in this process, or in a child as an unprivileged user, with or without the
// right to give files to other users (and with the right to override ownership permitted to it but
// not in effect), or as root with that right and no other, or with every right but to override
// ownership (CAP_FOWNER), as a service that drops it runs.
enum class Runs {
    here,
    unprivileged,
    unprivilegedMayChown,
    unprivilegedMayChownOverridePermittedOnly,
    rootMayOnlyChown,
    rootMayNotOverrideOwnership,
};

inline bool runsAsNobody(Runs runs) {
    return runs == Runs::unprivileged || runs == Runs::unprivilegedMayChown ||
           runs == Runs::unprivilegedMayChownOverridePermittedOnly;
}

inline constexpr std::uint32_t chownRight = 1u << CAP_CHOWN;
inline constexpr std::uint32_t overrideRight = 1u << CAP_FOWNER;

// Keeps of all the rights of this process only those given, in its effective and permitted sets.
inline bool keepOnly(std::uint32_t effective, std::uint32_t permitted) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    data[0].effective = effective;
    data[0].permitted = permitted;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Takes the right to override ownership from this process, keeping every other.
inline bool dropOverride() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    data[0].effective &= ~overrideRight;
    data[0].permitted &= ~overrideRight;
    return ::syscall(SYS_capset, &header, data) == 0;
}

// In a forked child: drops to `user` where this runs as root, keeping the rights asked for;
// elsewhere it already runs unprivileged, and without them. Root that runs with fewer rights stays
// root.
inline void dropRights(const std::optional<User>& user, Runs runs) {
    if (runs == Runs::rootMayOnlyChown || runs == Runs::rootMayNotOverrideOwnership) {
        const bool dropped =
            runs == Runs::rootMayOnlyChown ? keepOnly(chownRight, chownRight) : dropOverride();
        if (::geteuid() != 0 || !dropped)
            ::_exit(cannotDropRights);
        return;
    }
    const bool mayChown = runs != Runs::unprivileged;
    if (::geteuid() != 0) {
        if (mayChown)
            ::_exit(cannotDropRights);
        return;
    }
    const std::uint32_t permitted =
        runs == Runs::unprivilegedMayChownOverridePermittedOnly ? chownRight | overrideRight : chownRight;
    if (!user || ::prctl(PR_SET_KEEPCAPS, mayChown ? 1 : 0) != 0 || ::setgroups(0, nullptr) != 0 ||
        ::setresgid(user->gid, user->gid, user->gid) != 0 || ::setresuid(user->uid, user->uid, user->uid) != 0 ||
        (mayChown && !keepOnly(chownRight, permitted)))
        ::_exit(cannotDropRights);
}

inline const char* whyNotRun(Runs runs) {
    switch (runs) {
    case Runs::unprivileged:
        return "cannot run as the user nobody";
    case Runs::rootMayOnlyChown:
        return "cannot run as root with only the right to give files away";
    case Runs::rootMayNotOverrideOwnership:
        return "cannot run as root without the right to override ownership";
    default:
        return "cannot run as nobody with the right to give files away";
    }
}

// Runs `write` where `runs` says and gives what it returned; Unavailable where this process cannot
// run it there.
inline std::string runWrite(Runs runs, const std::function<std::string()>& write) {
    if (runs == Runs::here)
        return write();
    const std::optional<User> user = nobody();
    Child child([&](int pipe) {
        dropRights(user, runs);
        report(pipe, write());
    });
    const std::string outcome = child.read();
    const int status = child.wait();
    if (WIFEXITED(status) && WEXITSTATUS(status) == cannotDropRights)
        throw Unavailable{whyNotRun(runs)};
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return outcome;
}

// An access control list as the system stores it: version 2, then (tag, permissions, id) entries.
// Owner rw, the user nobody rw, group r, mask rw, others r.
inline std::string aclGivingNobodyWrite(uid_t nobodyId) {
    std::string bytes;
    const auto put = [&](std::uint32_t value, int size) {
        for (int k = 0; k < size; ++k)
            bytes.push_back(static_cast<char>(value >> (8 * k)));
    };
    put(2, 4);
    const std::uint32_t anyone = 0xFFFFFFFF;
    for (const auto& [tag, permissions, id] : {std::tuple{0x01u, 6u, anyone}, {0x02u, 6u, std::uint32_t{nobodyId}},
                                               {0x04u, 4u, anyone}, {0x10u, 6u, anyone}, {0x20u, 4u, anyone}}) {
        put(tag, 2);
        put(permissions, 2);
        put(id, 4);
    }
    return bytes;
}

// A full device to write, of the test's own in `folder`: a test never writes the system's devices,
// which a writer that took one for a file would replace. The system's /dev/full only where this
// process could not make files in /dev anyway.
inline fs::path fullDeviceIn(const fs::path& folder) {
    const fs::path node = folder / "full";
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0) {
        const int fd = ::open(node.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            throw Unavailable{std::string("cannot open a device node here: ") + std::strerror(errno)};
        ::close(fd);
        return node;
    }
    if (::faccessat(AT_FDCWD, "/dev", W_OK, AT_EACCESS) == 0)
        throw Unavailable{"cannot make a device node, and may make files in /dev"};
    if (!fs::is_character_file("/dev/full"))
        throw Unavailable{"no /dev/full"};
    return "/dev/full";
}

}  // namespace safewrite
