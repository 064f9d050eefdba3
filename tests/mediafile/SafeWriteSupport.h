#pragma once

// What the tests of safe writing share: files and folders looked at as a user would, the frame
// written, the user nobody, and child processes that write with fewer rights.
#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

inline bool isNewFile(const std::string& text, int side) {
    return text.size() == 28u + 3u * side * side && text.compare(0, 4, "9qx ") == 0;
}

inline bool holdsNewFile(const fs::path& path, int side) { return isNewFile(fileText(path), side); }

inline std::string write(IFileStreamFactory& factory, const fs::path& target, std::unique_ptr<Tolvane::IFrame> frame) {
    return testsupport::errorOf(
        [&] { Framlith::writeMediaFile(factory, Framlith::widenPath(target.string()), std::move(frame)); });
}

// The case cannot be set up here; the test skips with this reason.
struct Unavailable {
    std::string reason;
};

struct User {
    uid_t uid;
    gid_t gid;
};

inline std::optional<User> nobody() {
    const passwd* entry = ::getpwnam("nobody");
    if (entry == nullptr)
        return std::nullopt;
    return User{entry->pw_uid, entry->pw_gid};
}

inline void needsRoot() {
    if (::geteuid() != 0)
        throw Unavailable{"only root can give a file to another user"};
}

inline User nobodyForSure() {
    const std::optional<User> user = nobody();
    if (!user)
        throw Unavailable{"no user nobody"};
    return *user;
}

inline void giveTo(const fs::path& path, const User& user) {
    if (::chown(path.c_str(), user.uid, user.gid) != 0)
        throw Unavailable{"cannot give a file to nobody"};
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

}  // namespace safewrite
