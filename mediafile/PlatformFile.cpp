#include "framlith/mediafile/PlatformFile.h"

#include <cstdio>
#include <random>
#include <string>
#include <utility>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "framlith/mediafile/ExtendedAttributes.h"
#include "framlith/mediafile/SystemCalls.h"

namespace fs = std::filesystem;

namespace Framlith {

namespace {

constexpr int namingAttempts = 100;

// Short and of fixed length, so that a target whose name is as long as a name may be still has a
// legal temporary beside it.
std::string temporaryName() {
    thread_local std::mt19937 random{std::random_device{}()};
    char name[16];
    std::snprintf(name, sizeof name, ".kqx-%08x", static_cast<unsigned>(random()));
    return name;
}

fs::path folderOf(const fs::path& target) { return target.has_parent_path() ? target.parent_path() : fs::path("."); }

}  // namespace

PlatformFile::PlatformFile(PlatformFile&& other) noexcept { *this = std::move(other); }

PlatformFile& PlatformFile::operator=(PlatformFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        name_ = std::move(other.name_);
        streamPath_ = std::move(other.streamPath_);
        temporary_ = std::exchange(other.temporary_, false);
        mode_ = std::exchange(other.mode_, -1);
    }
    return *this;
}

PlatformFile::~PlatformFile() { close(); }

bool PlatformFile::isOpen() const { return handle_ != -1; }

const fs::path& PlatformFile::streamPath() const { return streamPath_; }

#ifdef _WIN32

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE native(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

std::error_code lastError() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

bool isMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::error_code PlatformFile::inspect(const fs::path& path, FileFacts& facts) {
    facts = FileFacts();
    const HANDLE handle = ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, shareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return isMissing(::GetLastError()) ? std::error_code() : lastError();
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    const DWORD type = ::GetFileType(handle);
    ::CloseHandle(handle);
    facts.exists = true;
    facts.regular = known && type == FILE_TYPE_DISK && !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    facts.sharedByLinks = known && information.nNumberOfLinks > 1;
    return {};
}

PlatformFile PlatformFile::openExisting(const fs::path& path, std::error_code& error) {
    PlatformFile file;
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = lastError();
        return file;
    }
    file.adopt(reinterpret_cast<std::intptr_t>(handle), path, false);
    return file;
}

// Windows has no unnamed files: always a short named one, which the stream opens again by name.
PlatformFile PlatformFile::createBeside(const fs::path& target, bool, std::error_code& error) {
    PlatformFile file;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const fs::path name = folderOf(target) / temporaryName();
        const HANDLE handle =
            ::CreateFileW(name.c_str(), GENERIC_WRITE, shareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.adopt(reinterpret_cast<std::intptr_t>(handle), name, true);
            return file;
        }
        if (::GetLastError() != ERROR_FILE_EXISTS) {
            error = lastError();
            return file;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return file;
}

// Windows has no such rule: who may follow a link is decided when it is made.
std::error_code PlatformFile::mayFollow(const fs::path&) { return {}; }

bool PlatformFile::deniedByFolder(const std::error_code& error) {
    return error == std::error_code(ERROR_ACCESS_DENIED, std::system_category());
}

// ReplaceFileW carries the old file's owner, attributes and access control list over itself.
std::error_code PlatformFile::takeAccessOf(const fs::path&) { return {}; }

std::error_code PlatformFile::flush() {
    if (::FlushFileBuffers(native(handle_)))
        return {};
    // Devices and pipes keep nothing to flush.
    const DWORD error = ::GetLastError();
    return error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE ? std::error_code() : lastError();
}

std::error_code PlatformFile::replace(const fs::path& target) {
    // Both calls open the new file themselves.
    ::CloseHandle(native(handle_));
    handle_ = -1;
    // ReplaceFileW keeps the old file's attributes and access control list.
    if (!::ReplaceFileW(target.c_str(), name_.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return lastError();
        if (!::MoveFileExW(name_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return lastError();
    }
    temporary_ = false;
    name_ = target;
    return {};
}

// A stream cannot open a handle again: it opens the file by its name.
void PlatformFile::adopt(std::intptr_t handle, const fs::path& name, bool temporary) {
    handle_ = handle;
    name_ = streamPath_ = name;
    temporary_ = temporary;
}

void PlatformFile::close() noexcept {
    if (handle_ != -1)
        ::CloseHandle(native(handle_));
    if (temporary_)
        ::DeleteFileW(name_.c_str());
    handle_ = -1;
    temporary_ = false;
}

#else  // POSIX

SystemCalls& systemCalls() {
    static SystemCalls calls{::fsync, ::rename};
    return calls;
}

namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// A name through which open() reaches an open file itself, on systems that have one.
fs::path pathOfDescriptor(int fd) {
#ifdef __linux__
    fs::path path = "/proc/self/fd/" + std::to_string(fd);
    if (::access(path.c_str(), F_OK) == 0)
        return path;
#endif
    (void)fd;
    return {};
}

// Sets the mode of `fd` where it differs: changing the owner, and writing, drop the set-user-ID
// and set-group-ID bits.
std::error_code keepMode(int fd, mode_t mode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return lastError();
    if ((now.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return lastError();
    return {};
}

// The attributes before the mode: setting an access control list rewrites the permission bits.
std::error_code matchAttributesAndMode(const fs::path& from, int to, mode_t mode) {
    if (std::error_code error = matchExtendedAttributes(from, to))
        return error;
    return keepMode(to, mode);
}

// Whether a file is mounted on `path` (a bind mount). Where the kernel does not say, a file of
// another file system than its folder's is one.
bool isMountPoint(const fs::path& path, const struct stat& status) {
#if defined(__linux__) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx extended {};
    const bool told = ::statx(AT_FDCWD, path.c_str(), 0, 0, &extended) == 0 &&
                      (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    if (told)
        return (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#endif
    struct stat folder {};
    return ::stat(folderOf(path).c_str(), &folder) == 0 && folder.st_dev != status.st_dev;
}

// Whether the folder's sticky bit keeps this process from renaming over `path`: there only the
// file's owner, the folder's owner or a process that may override ownership (taken to be root)
// replaces it.
bool heldBySticky(const fs::path& path, const struct stat& status) {
    const uid_t user = ::geteuid();
    struct stat folder {};
    return user != 0 && status.st_uid != user && ::stat(folderOf(path).c_str(), &folder) == 0 &&
           (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user;
}

// Makes the new name durable. Best effort: the new file is in place by now, and a folder that may
// not be read cannot be opened to be flushed.
void flushFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    systemCalls().fsync(fd);
    ::close(fd);
}

#ifdef O_TMPFILE
// Kernels without unnamed files read the flag as O_DIRECTORY (EISDIR); file systems refuse it.
bool unnamedRefused(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }
#endif

}  // namespace

std::error_code PlatformFile::inspect(const fs::path& path, FileFacts& facts) {
    facts = FileFacts();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::error_code() : lastError();
    facts.exists = true;
    facts.regular = S_ISREG(status.st_mode);
    facts.sharedByLinks = status.st_nlink > 1;
    facts.mountPoint = isMountPoint(path, status);
    facts.heldBySticky = heldBySticky(path, status);
    return {};
}

PlatformFile PlatformFile::openExisting(const fs::path& path, std::error_code& error) {
    PlatformFile file;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return file;
    }
    file.adopt(fd, path, false);
    return file;
}

PlatformFile PlatformFile::createBeside(const fs::path& target, bool unnamed, std::error_code& error) {
    struct stat existing {};
    // A replacement is open to no one else until it has the target's access, which a folder's default
    // access control list would widen from the start.
    const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? S_IRUSR | S_IWUSR : 0666;
    const fs::path folder = folderOf(target);
    PlatformFile file;
#ifdef O_TMPFILE
    // An unnamed file needs a name that reaches it for the stream and for linking it in.
    if (unnamed) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0) {
            file.adopt(fd, fs::path(), false);
            if (file.streamPath_.empty())
                file.close();
        } else if (!unnamedRefused(errno)) {
            error = lastError();
            return file;
        }
    }
#else
    (void)unnamed;
#endif
    for (int attempt = 0; !file.isOpen() && attempt < namingAttempts; ++attempt) {
        const fs::path name = folder / temporaryName();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) {
            error = lastError();
            return file;
        }
        if (fd >= 0)
            file.adopt(fd, name, true);
    }
    if (!file.isOpen())
        error = std::make_error_code(std::errc::file_exists);
    return file;
}

// A link that another user planted in a shared folder must not send a write to a file of that
// user's choosing.
std::error_code PlatformFile::mayFollow(const fs::path& link) {
    struct stat own {};
    struct stat folder {};
    if (::lstat(link.c_str(), &own) != 0 || ::stat(folderOf(link).c_str(), &folder) != 0)
        return lastError();
    const bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    if (!shared || own.st_uid == ::geteuid() || own.st_uid == folder.st_uid)
        return {};
    return std::make_error_code(std::errc::permission_denied);
}

bool PlatformFile::deniedByFolder(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// The attributes and the mode are set while the new file is still the writer's, who may set them
// there without the right to change another user's file; the owner last.
std::error_code PlatformFile::takeAccessOf(const fs::path& target) {
    const int fd = static_cast<int>(handle_);
    struct stat old {};
    struct stat now {};
    if (::stat(target.c_str(), &old) != 0 || ::fstat(fd, &now) != 0)
        return lastError();
    const mode_t mode = old.st_mode & 07777;
    std::error_code error = matchAttributesAndMode(target, fd, mode);
    if (!error && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0)
            return lastError();
        // Giving the file away dropped its set-ID bits; a writer that may not set them again on a
        // file of another user writes the old file in place.
        error = keepMode(fd, mode);
    }
    if (!error)
        mode_ = static_cast<int>(mode);
    return error;
}

std::error_code PlatformFile::flush() {
    if (mode_ >= 0) {
        if (std::error_code error = keepMode(static_cast<int>(handle_), static_cast<mode_t>(mode_)))
            return error;
    }
    // EINVAL: a device or pipe, which keeps nothing to flush.
    if (systemCalls().fsync(static_cast<int>(handle_)) == 0 || errno == EINVAL)
        return {};
    return lastError();
}

std::error_code PlatformFile::replace(const fs::path& target) {
    const fs::path folder = folderOf(target);
    // An unnamed file is linked in under a short name first: rename() cannot take a descriptor.
    for (int attempt = 0; name_.empty() && attempt < namingAttempts; ++attempt) {
        const fs::path name = folder / temporaryName();
        if (::linkat(AT_FDCWD, streamPath_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            temporary_ = true;
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    if (name_.empty())
        return std::make_error_code(std::errc::file_exists);
    if (systemCalls().rename(name_.c_str(), target.c_str()) != 0)
        return lastError();
    temporary_ = false;
    name_ = target;
    flushFolder(folder);
    return {};
}

// The stream reaches the file through its descriptor where it can, so that it writes the very file
// opened here even if the name is taken by another meanwhile.
void PlatformFile::adopt(std::intptr_t handle, const fs::path& name, bool temporary) {
    handle_ = handle;
    name_ = name;
    temporary_ = temporary;
    streamPath_ = pathOfDescriptor(static_cast<int>(handle));
    if (streamPath_.empty())
        streamPath_ = name;
}

void PlatformFile::close() noexcept {
    if (handle_ != -1)
        ::close(static_cast<int>(handle_));
    if (temporary_)
        ::unlink(name_.c_str());
    handle_ = -1;
    temporary_ = false;
}

#endif

}  // namespace Framlith
