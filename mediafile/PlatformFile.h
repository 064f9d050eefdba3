#pragma once

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Framlith {

// What decides whether an existing file may be replaced by a new file put under its name.
struct FileFacts {
    bool exists = false;
    bool regular = false;        // devices, pipes and folders cannot be replaced by renaming
    bool sharedByLinks = false;  // more than one hard link
    bool mountPoint = false;     // a file is mounted on the name (nor can this be replaced so)
    bool heldBySticky = false;   // another user's file in a sticky folder, which this writer may not rename over
};

// A file of the operating system open for writing: the few system calls that writing a file safely
// needs, kept here so that the rest of the library stays standard C++. Closed when destroyed; a
// temporary file that has not replaced its target is removed then. Errors are the system's own.
class PlatformFile {
public:
    // The facts of `path` itself, links followed; a missing file is no error.
    static std::error_code inspect(const std::filesystem::path& path, FileFacts& facts);
    // Opens an existing file for writing and changes nothing in it yet.
    static PlatformFile openExisting(const std::filesystem::path& path, std::error_code& error);
    // A new empty file in the folder of `target`, open to its owner alone when `target` exists and
    // is to be replaced by it. With `unnamed`, a file without a name where the system and its file
    // system offer one; else under a short name of fixed length, unrelated to the target's.
    static PlatformFile createBeside(const std::filesystem::path& target, bool unnamed, std::error_code& error);
    // Whether this process may follow the symbolic link `link` by the kernel's rule for shared
    // folders, whatever the system is set to: in a sticky folder that everyone may write, only a link
    // of the follower or of the folder's owner is followed. Permission denied otherwise.
    static std::error_code mayFollow(const std::filesystem::path& link);
    // The error of a folder that refuses new files, though a file in it may still be writable.
    static bool deniedByFolder(const std::error_code& error);

    PlatformFile() = default;
    PlatformFile(PlatformFile&& other) noexcept;
    PlatformFile& operator=(PlatformFile&& other) noexcept;
    ~PlatformFile();

    bool isOpen() const;
    // Where a stream opened for writing reaches this same file: a name that refers to the open file
    // itself where the system has one, else the file's own name.
    const std::filesystem::path& streamPath() const;
    // Gives this new file the access of `target`, before anything is written to it: its owner and
    // group, its extended attributes and no others (its access control list, or none, among them) and
    // its mode. The system's reason where it refuses any of them.
    std::error_code takeAccessOf(const std::filesystem::path& target);
    // Brings what was written to the file onto the storage device. A new file that took the mode of
    // the file it replaces gets that mode again first: writing drops the set-user-ID and set-group-ID
    // bits of a process that may not keep them otherwise.
    std::error_code flush();
    // Puts this new file in the place of `target` in one step, then flushes the folder.
    std::error_code replace(const std::filesystem::path& target);

private:
    // Takes an open file; `name` is empty for an unnamed file.
    void adopt(std::intptr_t handle, const std::filesystem::path& name, bool temporary);
    void close() noexcept;

    std::intptr_t handle_ = -1;       // a file descriptor, or a Windows HANDLE (-1 is also its invalid value)
    std::filesystem::path name_;      // empty while the file has no name
    std::filesystem::path streamPath_;
    bool temporary_ = false;          // name_ is to be removed unless it replaced the target
    int mode_ = -1;                   // the mode flush() sets again, or -1
};

}  // namespace Framlith
