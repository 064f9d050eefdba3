#include "host/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kqxhost {
namespace {

// What a file that is neither regular nor a folder is, as the reason it is refused.
std::string kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

}  // namespace

// Opened without blocking: a pipe with no writer would otherwise hold the open for ever. Only a
// regular file is kept, since the readers open it again by name, and what a pipe gave the first
// open is gone for the second.
InputFile::InputFile(const std::string& path)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
    if (fd_ < 0) {
        reason_ = std::error_code(errno, std::generic_category()).message();
        return;
    }
    struct stat facts {};
    if (::fstat(fd_, &facts) != 0) {
        reason_ = std::error_code(errno, std::generic_category()).message();
    } else if (S_ISDIR(facts.st_mode)) {
        reason_ = std::make_error_code(std::errc::is_a_directory).message();
    } else if (!S_ISREG(facts.st_mode)) {
        reason_ = kindOf(facts.st_mode) + ", not a regular file";
    } else if (::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0) {
        reason_ = std::error_code(errno, std::generic_category()).message();
    }
    if (!reason_.empty()) {
        ::close(fd_);
        fd_ = -1;
    }
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InputFile::openError() const { return "Cannot open " + path_ + ": " + reason_; }

std::string InputFile::openedName() const {
#ifdef __linux__
    const std::string name = "/proc/self/fd/" + std::to_string(fd_);
    if (fd_ >= 0 && ::access(name.c_str(), F_OK) == 0) return name;
#endif
    return path_;
}

}  // namespace kqxhost
