#include "host/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kqxhost {

InputFile::InputFile(const std::string& path) : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0) {
        error_ = {errno, std::generic_category()};
        return;
    }
    struct stat facts {};
    if (::fstat(fd_, &facts) != 0) {
        error_ = {errno, std::generic_category()};
    } else if (S_ISDIR(facts.st_mode)) {
        error_ = std::make_error_code(std::errc::is_a_directory);
    }
    if (error_) {
        ::close(fd_);
        fd_ = -1;
    }
}

InputFile::~InputFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string InputFile::openError() const { return "Cannot open " + path_ + ": " + error_.message(); }

std::string InputFile::openedName() const {
#ifdef __linux__
    const std::string name = "/proc/self/fd/" + std::to_string(fd_);
    if (fd_ >= 0 && ::access(name.c_str(), F_OK) == 0) return name;
#endif
    return path_;
}

}  // namespace kqxhost
