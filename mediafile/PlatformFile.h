#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Framlith {

// What decides whether an existing file may be replaced by a new file put under its name.
struct FileFacts {
    bool regular = false;        // devices, pipes and folders cannot be replaced by renaming
    bool sharedByLinks = false;  // more than one hard link
    bool mountPoint = false;     // a file is mounted on the name (nor can this be replaced so)
    bool heldBySticky = false;   // another user's file in a sticky folder, which this writer may not rename over
    bool heldOpen = false;       // reached through a link to a file a process holds open (/dev/fd/N), not by a name
};

// A file of the operating system open for writing: the few system calls that writing a file safely
// needs, kept here so that the rest of the library stays standard C++. Every fact and step acts on
// what was opened (the file, and the folder it was found in), never on a second look-up of a name,
// so that a name changed meanwhile cannot redirect the write. Closed when destroyed; a temporary
// file that has not replaced its target is removed then. Errors are the system's own.
class PlatformFile {
public:
    // Opens for writing the file that a write to `path` reaches, changing nothing in it yet. Symbolic
    // links are followed to the file they end at, dangling ones too, each only where the kernel's
    // rule for shared folders lets this process follow it, whatever the system is set to: in a sticky
    // folder that everyone may write, only a link of the follower or of the folder's owner (Permission
    // denied otherwise). Each link is judged on the link itself, and the final name is opened without
    // following one, so that a link put there after the check is judged in turn; a relative link is
    // followed from the folder that holds it, as opened, and at most 40 links are followed. A link of the
    // system's own to a file a process holds open (/dev/fd/N) is opened through, as the kernel
    // follows it. Where nothing is at the final name, no file is open but its folder is, for a new
    // file to take the name.
    static PlatformFile openTarget(const std::filesystem::path& path, std::error_code& error);
    // A new empty file in the folder of `target` (as found by openTarget), open to its owner alone
    // when `target` is an existing file, which it is to replace. With `unnamed`, a file without a name
    // where the system and its file system offer one; else under a short name of fixed length,
    // unrelated to the target's.
    static PlatformFile createBeside(const PlatformFile& target, bool unnamed, std::error_code& error);
    // The error of a folder that refuses new files, though a file in it may still be writable.
    static bool deniedByFolder(const std::error_code& error);
    // The error of a new file that cannot be given an old file's access (not supported, or not
    // permitted to this writer), as against one that could not be written (no space, input/output).
    static bool cannotCarryAccess(const std::error_code& error);

    PlatformFile() = default;
    PlatformFile(PlatformFile&& other) noexcept;
    PlatformFile& operator=(PlatformFile&& other) noexcept;
    ~PlatformFile();

    bool isOpen() const;
    // The facts of the open file, and of the folder it was found in.
    std::error_code inspect(FileFacts& facts) const;
    // A name through which a stream opened for writing reaches this same file: one that refers to the
    // open file itself where the system has one (on Windows, the file's own name). Empty where nothing
    // names the open file (Linux without /proc): any other name would be looked up again, and could
    // lead elsewhere by then; the file is written through write() instead.
    const std::filesystem::path& streamPath() const;
    // Empties an open regular file, as opening it for output would; other files have nothing to drop.
    std::error_code truncate();
    // Writes all `count` bytes at the file's position, or fails with the system's reason, which errno
    // holds too.
    std::error_code write(const char* bytes, std::size_t count);
    // Gives this new file the access of the open file `old`, before anything is written to it. Its
    // group first, while it is still open to its owner alone; then the old file's extended attributes
    // and no others (its access control list, or none, among them) and its mode; its owner last, and
    // then the set-user-ID and set-group-ID bits again, which changing the owner drops. A file to be
    // given to another user never has a name while it is still its writer's own: an unnamed one is
    // named only at the rename, so it is given away only where the kernel will then let this writer
    // link another user's file in; a named one only by root. Elsewhere "Operation not permitted",
    // before anything is changed. The system's reason where it refuses any of them.
    std::error_code takeAccessOf(const PlatformFile& old);
    // Brings what was written to the file onto the storage device. A new file that took the mode of
    // the file it replaces gets that mode again first: writing drops the set-user-ID and set-group-ID
    // bits of a process that may not keep them otherwise.
    std::error_code flush();
    // Puts this new file in the place of `target` (as found by openTarget) in one step, then flushes
    // the folder.
    std::error_code replace(const PlatformFile& target);

private:
    // Takes a file (or none: -1) found in the open `folder` under `name`, and owns both; `name` is
    // empty for an unnamed file.
    void adopt(std::intptr_t handle, std::intptr_t folder, const std::filesystem::path& name, bool temporary);
    // Gives an unnamed file a temporary name in its folder (POSIX; Windows files always have one).
    std::error_code linkIn();
    void close() noexcept;

    std::intptr_t handle_ = -1;       // a file descriptor, or a Windows HANDLE (-1 is also its invalid value)
    std::intptr_t folder_ = -1;       // a descriptor of the folder the file was found in; none on Windows
    std::filesystem::path folderPath_;  // on Windows, where a handle names no folder
    std::filesystem::path name_;      // the file's name in its folder; empty while it has none
    std::filesystem::path streamPath_;
    bool temporary_ = false;          // name_ is to be removed unless it replaced the target
    bool heldOpen_ = false;           // opened through a link to an open file, not by a name
    int mode_ = -1;                   // the mode flush() sets again, or -1
};

}  // namespace Framlith
