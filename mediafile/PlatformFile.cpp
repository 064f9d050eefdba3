#include "framlith/mediafile/PlatformFile.h"

#include <algorithm>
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
#ifdef __linux__
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif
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

// The name of `target` in its folder; a path that ends in a separator names the folder itself.
fs::path leafOf(const fs::path& target) { return target.has_filename() ? target.filename() : fs::path("."); }

}  // namespace

PlatformFile::PlatformFile(PlatformFile&& other) noexcept { *this = std::move(other); }

PlatformFile& PlatformFile::operator=(PlatformFile&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, -1);
        folder_ = std::exchange(other.folder_, -1);
        folderPath_ = std::move(other.folderPath_);
        name_ = std::move(other.name_);
        streamPath_ = std::move(other.streamPath_);
        temporary_ = std::exchange(other.temporary_, false);
        heldOpen_ = std::exchange(other.heldOpen_, false);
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

// Windows has no rule for following links like the shared-folder one: who may follow a link is
// decided when it is made. The handle is opened following them, as the system does.
PlatformFile PlatformFile::openTarget(const fs::path& path, std::error_code& error) {
    PlatformFile file;
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, shareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && !isMissing(::GetLastError())) {
        error = lastError();
        return file;
    }
    file.adopt(handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle), -1, leafOf(path), false);
    file.folderPath_ = folderOf(path);
    // A stream writing in place opens the name as it was given (a device's name among them).
    file.streamPath_ = path;
    return file;
}

std::error_code PlatformFile::inspect(FileFacts& facts) const {
    facts = FileFacts();
    // Devices and pipes have no such information: they are written in place.
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(native(handle_), &information) != 0;
    facts.regular = known && ::GetFileType(native(handle_)) == FILE_TYPE_DISK &&
                    !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    facts.sharedByLinks = known && information.nNumberOfLinks > 1;
    return {};
}

// Windows has no unnamed files: always a short named one, which the stream opens again by name.
PlatformFile PlatformFile::createBeside(const PlatformFile& target, bool, std::error_code& error) {
    PlatformFile file;
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const fs::path name = temporaryName();
        const fs::path path = target.folderPath_ / name;
        const HANDLE handle =
            ::CreateFileW(path.c_str(), GENERIC_WRITE, shareAll, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            file.adopt(reinterpret_cast<std::intptr_t>(handle), -1, name, true);
            file.folderPath_ = target.folderPath_;
            file.streamPath_ = path;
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

bool PlatformFile::deniedByFolder(const std::error_code& error) {
    return error == std::error_code(ERROR_ACCESS_DENIED, std::system_category());
}

bool PlatformFile::cannotCarryAccess(const std::error_code& error) {
    return error == std::error_code(ERROR_ACCESS_DENIED, std::system_category()) ||
           error == std::error_code(ERROR_NOT_SUPPORTED, std::system_category());
}

// ReplaceFileW carries the old file's owner, attributes and access control list over itself.
std::error_code PlatformFile::takeAccessOf(const PlatformFile&) { return {}; }

std::error_code PlatformFile::truncate() {
    if (::GetFileType(native(handle_)) != FILE_TYPE_DISK)
        return {};
    LARGE_INTEGER start{};
    if (!::SetFilePointerEx(native(handle_), start, nullptr, FILE_BEGIN) || !::SetEndOfFile(native(handle_)))
        return lastError();
    return {};
}

std::error_code PlatformFile::write(const char* bytes, std::size_t count) {
    while (count > 0) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(native(handle_), bytes, piece, &written, nullptr))
            return lastError();
        bytes += written;
        count -= written;
    }
    return {};
}

std::error_code PlatformFile::flush() {
    if (::FlushFileBuffers(native(handle_)))
        return {};
    // Devices and pipes keep nothing to flush.
    const DWORD error = ::GetLastError();
    return error == ERROR_INVALID_FUNCTION || error == ERROR_INVALID_HANDLE ? std::error_code() : lastError();
}

std::error_code PlatformFile::replace(const PlatformFile& target) {
    // Both calls open the new file themselves.
    ::CloseHandle(native(handle_));
    handle_ = -1;
    const fs::path from = folderPath_ / name_;
    const fs::path to = target.folderPath_ / target.name_;
    // ReplaceFileW keeps the old file's attributes and access control list.
    if (!::ReplaceFileW(to.c_str(), from.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        if (::GetLastError() != ERROR_FILE_NOT_FOUND)
            return lastError();
        if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return lastError();
    }
    temporary_ = false;
    name_ = target.name_;
    return {};
}

// A stream cannot open a handle again: the caller gives it the file's name.
void PlatformFile::adopt(std::intptr_t handle, std::intptr_t, const fs::path& name, bool temporary) {
    handle_ = handle;
    name_ = name;
    temporary_ = temporary;
}

void PlatformFile::close() noexcept {
    if (handle_ != -1)
        ::CloseHandle(native(handle_));
    if (temporary_)
        ::DeleteFileW((folderPath_ / name_).c_str());
    handle_ = -1;
    temporary_ = false;
}

#else  // POSIX

namespace {

int openAt(int folder, const char* name, int flags, mode_t mode) { return ::openat(folder, name, flags, mode); }

#ifdef __linux__
int setAttribute(int fd, const char* name, const void* value, std::size_t size, int flags) {
    return ::fsetxattr(fd, name, value, size, flags);
}
#else
int setAttribute(int, const char*, const void*, std::size_t, int) {
    errno = ENOTSUP;
    return -1;
}
#endif

}  // namespace

SystemCalls& systemCalls() {
    static SystemCalls calls{::access, openAt, ::fchown, ::fchmod, setAttribute, ::linkat, ::fsync, ::renameat};
    return calls;
}

namespace {

constexpr int mostLinksFollowed = 40;

// A folder is opened only to be looked in, which needs no right to read it where O_PATH exists.
#ifdef O_PATH
constexpr int folderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

std::error_code lastError() { return {errno, std::generic_category()}; }

// A descriptor closed when it goes out of scope, unless released first.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// A name through which open() reaches an open file itself, on systems that have one.
fs::path pathOfDescriptor(int fd) {
#ifdef __linux__
    fs::path path = "/proc/self/fd/" + std::to_string(fd);
    if (systemCalls().access(path.c_str(), F_OK) == 0)
        return path;
#endif
    (void)fd;
    return {};
}

// Whether the links in `folder` are the system's own links to files that processes hold open (as in
// /proc/self/fd), whose text is no path to follow.
bool holdsOpenFiles(int folder) {
#ifdef __linux__
    constexpr long procFileSystem = 0x9fa0;
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == procFileSystem;
#else
    (void)folder;
    return false;
#endif
}

// A symbolic link's owner and text.
struct Link {
    uid_t owner = 0;
    fs::path target;
};

// Reads both from the link `name` in `folder` itself where the system can open a link (one look-up
// of the name); ENOENT or EINVAL when it is no longer a link.
std::error_code readLink(int folder, const char* name, Link& link) {
#if defined(__linux__) && defined(O_PATH)
    const Descriptor own(::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (own.get() < 0)
        return lastError();
    const int at = own.get();
    const char* const itself = "";
    const int statFlags = AT_SYMLINK_NOFOLLOW | AT_EMPTY_PATH;
#else
    const int at = folder;
    const char* const itself = name;
    const int statFlags = AT_SYMLINK_NOFOLLOW;
#endif
    struct stat status {};
    if (::fstatat(at, itself, &status, statFlags) != 0)
        return lastError();
    if (!S_ISLNK(status.st_mode))
        return std::make_error_code(std::errc::invalid_argument);
    std::string text(static_cast<std::size_t>(status.st_size) + 1, '\0');
    for (;;) {
        const ssize_t size = ::readlinkat(at, itself, text.data(), text.size());
        if (size < 0)
            return lastError();
        if (static_cast<std::size_t>(size) < text.size()) {
            text.resize(static_cast<std::size_t>(size));
            break;
        }
        text.resize(2 * text.size());
    }
    link.owner = status.st_uid;
    link.target = text;
    return {};
}

// The kernel's rule for shared folders: in a sticky folder that everyone may write, a link is
// followed only when it is the follower's or the folder's owner's.
bool mayFollow(uid_t linkOwner, int folder) {
    struct stat status {};
    if (::fstat(folder, &status) != 0)
        return false;
    const bool shared = (status.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || linkOwner == ::geteuid() || linkOwner == status.st_uid;
}

// One hop along the link `name` in `folder`: to the folder that holds what the link names, opened
// from the link's own folder, and the name there. Where `name` is no longer a link (changed since it
// was opened), nothing moves, to be looked at again.
std::error_code followLink(Descriptor& folder, fs::path& name) {
    Link link;
    const std::error_code error = readLink(folder.get(), name.c_str(), link);
    if (error == std::errc::no_such_file_or_directory || error == std::errc::invalid_argument)
        return {};
    if (error)
        return error;
    if (!mayFollow(link.owner, folder.get()))
        return std::make_error_code(std::errc::permission_denied);
    folder.reset(::openat(folder.get(), folderOf(link.target).c_str(), folderFlags));
    if (folder.get() < 0)
        return lastError();
    name = leafOf(link.target);
    return {};
}

// Sets the mode of `fd` where it differs: changing the owner, and writing, drop the set-user-ID
// and set-group-ID bits.
std::error_code keepMode(int fd, mode_t mode) {
    struct stat now {};
    if (::fstat(fd, &now) != 0)
        return lastError();
    if ((now.st_mode & 07777) != mode && systemCalls().fchmod(fd, mode) != 0)
        return lastError();
    return {};
}

// Whether a file is mounted on the name it was opened by (a bind mount). Where the kernel does not
// say, a file of another file system than its folder's is one.
bool isMountPoint(int fd, const struct stat& status, const struct stat& folder) {
#if defined(__linux__) && defined(STATX_ATTR_MOUNT_ROOT)
    struct statx extended {};
    const bool told = ::statx(fd, "", AT_EMPTY_PATH, 0, &extended) == 0 &&
                      (extended.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    if (told)
        return (extended.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
#else
    (void)fd;
#endif
    return folder.st_dev != status.st_dev;
}

// Whether this process may act on files of other users as their owner (CAP_FOWNER). The kernel reads
// the rights in effect, not those the process could take up.
bool mayOverrideOwnership() {
#ifdef __linux__
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
#else
    return ::geteuid() == 0;
#endif
}

// Whether the folder's sticky bit keeps this process from renaming over the file: there only the
// file's owner, the folder's owner or a process that may override ownership replaces it. Root that
// runs without that right is held too.
bool heldBySticky(const struct stat& status, const struct stat& folder) {
    const uid_t user = ::geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && status.st_uid != user && folder.st_uid != user &&
           !mayOverrideOwnership();
}

// The kernel's rule for hard links, whatever the system is set to: a file of another user may be
// linked in only by a process that may override ownership, or where the file is not set-ID (an
// executable one, for the group) and the process may both read and write it. The new file will have
// the old file's owner, mode and access list, so the old file `fd` answers for it.
bool mayLinkInOnceGivenAway(int fd, const struct stat& status) {
    if (mayOverrideOwnership())
        return true;
    const bool setId = (status.st_mode & S_ISUID) != 0 || (status.st_mode & (S_ISGID | S_IXGRP)) == (S_ISGID | S_IXGRP);
#ifdef AT_EMPTY_PATH
    return !setId && ::faccessat(fd, "", R_OK | W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0;
#else
    (void)fd;
    return false;
#endif
}

// Whether a new file may be given to the owner of `old`: until then it is its writer's, so any process
// of the writer's user that reached it by a name could open it, or give itself access that the
// replaced file would keep. An unnamed file is named only at the rename, where the kernel must then
// let the writer link another user's file in. A named one is reached by its name from the start: only
// for root, whose own processes have every right anyway.
bool mayGiveAway(bool named, int old, const struct stat& was) {
    return named ? ::geteuid() == 0 : mayLinkInOnceGivenAway(old, was);
}

// Makes the new name durable. Best effort: the new file is in place by now, and a folder that may
// not be read cannot be opened to be flushed.
void flushFolder(int folder) {
    const Descriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.get() >= 0)
        systemCalls().fsync(readable.get());
}

#ifdef O_TMPFILE
// Kernels without unnamed files read the flag as O_DIRECTORY (EISDIR); file systems refuse it.
bool unnamedRefused(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }
#endif

}  // namespace

// Each hop starts in the folder that holds the link it follows: the link's folder part is opened from
// that folder's descriptor, so that a folder changed meanwhile under a name on the way cannot send
// the next hop elsewhere, and no path grows with the hops. As the kernel does, at most 40 links are
// followed; a name that changed between its open and the reading of its link is looked at again,
// and counted as one of them.
PlatformFile PlatformFile::openTarget(const fs::path& path, std::error_code& error) {
    PlatformFile file;
    fs::path name = leafOf(path);
    Descriptor folder(::open(folderOf(path).c_str(), folderFlags));
    if (folder.get() < 0) {
        error = lastError();
        return file;
    }
    for (int linksMet = 0;; ++linksMet) {
        const int fd =
            systemCalls().openat(folder.get(), name.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC, 0);
        if (fd >= 0 || errno == ENOENT) {
            file.adopt(fd, folder.release(), name, false);
            return file;
        }
        if (errno != ELOOP) {
            error = lastError();
            return file;
        }
        // The name is a symbolic link.
        if (holdsOpenFiles(folder.get())) {
            const int through = ::openat(folder.get(), name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
            if (through < 0) {
                error = lastError();
                return file;
            }
            file.adopt(through, folder.release(), name, false);
            file.heldOpen_ = true;
            return file;
        }
        if (linksMet == mostLinksFollowed) {
            error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
            return file;
        }
        error = followLink(folder, name);
        if (error)
            return file;
    }
}

std::error_code PlatformFile::inspect(FileFacts& facts) const {
    facts = FileFacts();
    const int fd = static_cast<int>(handle_);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return lastError();
    facts.regular = S_ISREG(status.st_mode);
    facts.sharedByLinks = status.st_nlink > 1;
    facts.heldOpen = heldOpen_;
    // The folder of such a file is the list of a process's open files, whose facts are no file's.
    if (heldOpen_)
        return {};
    struct stat folder {};
    if (::fstat(static_cast<int>(folder_), &folder) != 0)
        return lastError();
    facts.mountPoint = isMountPoint(fd, status, folder);
    facts.heldBySticky = heldBySticky(status, folder);
    return {};
}

PlatformFile PlatformFile::createBeside(const PlatformFile& target, bool unnamed, std::error_code& error) {
    PlatformFile file;
    // A replacement is open to no one else until it has the target's access, which a folder's default
    // access control list would widen from the start.
    const mode_t mode = target.isOpen() ? S_IRUSR | S_IWUSR : 0666;
    Descriptor folder(::fcntl(static_cast<int>(target.folder_), F_DUPFD_CLOEXEC, 0));
    if (folder.get() < 0) {
        error = lastError();
        return file;
    }
#ifdef O_TMPFILE
    // An unnamed file needs a name that reaches it for the stream and for linking it in.
    if (unnamed) {
        const int fd = ::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd >= 0 && !pathOfDescriptor(fd).empty()) {
            file.adopt(fd, folder.release(), fs::path(), false);
            return file;
        }
        if (fd >= 0)
            ::close(fd);
        else if (!unnamedRefused(errno)) {
            error = lastError();
            return file;
        }
    }
#else
    (void)unnamed;
#endif
    for (int attempt = 0; attempt < namingAttempts; ++attempt) {
        const std::string name = temporaryName();
        const int fd = ::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            file.adopt(fd, folder.release(), name, true);
            return file;
        }
        if (errno != EEXIST) {
            error = lastError();
            return file;
        }
    }
    error = std::make_error_code(std::errc::file_exists);
    return file;
}

bool PlatformFile::deniedByFolder(const std::error_code& error) {
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

// Not permitted, not supported, or a value the system takes from no one for this file (an owner or
// an access list entry its user namespace cannot name).
bool PlatformFile::cannotCarryAccess(const std::error_code& error) {
    return error == std::errc::operation_not_permitted || error == std::errc::permission_denied ||
           error == std::errc::not_supported || error == std::errc::operation_not_supported ||
           error == std::errc::invalid_argument;
}

// The group first: until then the file is open to its owner alone, so that the old mode never meets
// the writer's group. The attributes and the mode are set while the file is still the writer's, who
// may set them there without the right to change another user's file; the owner last.
std::error_code PlatformFile::takeAccessOf(const PlatformFile& old) {
    const int fd = static_cast<int>(handle_);
    struct stat was {};
    struct stat now {};
    if (::fstat(static_cast<int>(old.handle_), &was) != 0 || ::fstat(fd, &now) != 0)
        return lastError();
    const mode_t mode = was.st_mode & 07777;
    const bool givenAway = now.st_uid != was.st_uid;
    if (givenAway && !mayGiveAway(!name_.empty(), static_cast<int>(old.handle_), was))
        return std::make_error_code(std::errc::operation_not_permitted);
    if (now.st_gid != was.st_gid && systemCalls().fchown(fd, static_cast<uid_t>(-1), was.st_gid) != 0)
        return lastError();
    if (std::error_code error = matchExtendedAttributes(static_cast<int>(old.handle_), fd))
        return error;
    // After the attributes: setting an access control list rewrites the permission bits.
    if (std::error_code error = keepMode(fd, mode))
        return error;
    if (givenAway) {
        if (systemCalls().fchown(fd, was.st_uid, static_cast<gid_t>(-1)) != 0)
            return lastError();
        // Giving the file away dropped its set-ID bits; a writer that may not set them again on a
        // file of another user writes the old file in place.
        if (std::error_code error = keepMode(fd, mode))
            return error;
    }
    mode_ = static_cast<int>(mode);
    return {};
}

std::error_code PlatformFile::truncate() {
    const int fd = static_cast<int>(handle_);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return lastError();
    if (S_ISREG(status.st_mode) && ::ftruncate(fd, 0) != 0)
        return lastError();
    return {};
}

std::error_code PlatformFile::write(const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t written = ::write(static_cast<int>(handle_), bytes, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return lastError();
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    return {};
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

// An unnamed file is linked in under a short name, removed unless it replaces the target: rename()
// cannot take a descriptor. A file that has a name keeps it.
std::error_code PlatformFile::linkIn() {
    for (int attempt = 0; name_.empty() && attempt < namingAttempts; ++attempt) {
        const std::string name = temporaryName();
        if (systemCalls().linkat(AT_FDCWD, streamPath_.c_str(), static_cast<int>(folder_), name.c_str(),
                                 AT_SYMLINK_FOLLOW) == 0) {
            name_ = name;
            temporary_ = true;
        } else if (errno != EEXIST) {
            return lastError();
        }
    }
    return name_.empty() ? std::make_error_code(std::errc::file_exists) : std::error_code();
}

std::error_code PlatformFile::replace(const PlatformFile& target) {
    const int folder = static_cast<int>(folder_);
    if (std::error_code error = linkIn())
        return error;
    if (systemCalls().renameat(folder, name_.c_str(), static_cast<int>(target.folder_), target.name_.c_str()) != 0)
        return lastError();
    temporary_ = false;
    name_ = target.name_;
    flushFolder(folder);
    return {};
}

// A stream reaches the file only through its descriptor, so that it writes the very file opened
// here even if a name on its way is turned elsewhere meanwhile.
void PlatformFile::adopt(std::intptr_t handle, std::intptr_t folder, const fs::path& name, bool temporary) {
    handle_ = handle;
    folder_ = folder;
    name_ = name;
    temporary_ = temporary;
    streamPath_ = handle >= 0 ? pathOfDescriptor(static_cast<int>(handle)) : fs::path();
}

void PlatformFile::close() noexcept {
    if (handle_ != -1)
        ::close(static_cast<int>(handle_));
    if (temporary_)
        ::unlinkat(static_cast<int>(folder_), name_.c_str(), 0);
    if (folder_ != -1)
        ::close(static_cast<int>(folder_));
    handle_ = -1;
    folder_ = -1;
    temporary_ = false;
}

#endif

}  // namespace Framlith
