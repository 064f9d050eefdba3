#pragma once

#include <filesystem>
#include <memory>

#include "framlith/mediafile/IFileStream.h"
#include "framlith/mediafile/PlatformFile.h"

namespace Framlith {

// Where a file is written so that a failed write leaves an existing file as it was: into a new file
// in the target's folder (unnamed where the system allows, so that even a killed process leaves
// nothing behind), which takes the target's place only on commit, flushed to disk before and after.
// Symbolic links are followed, dangling ones too: the file written is the link's final target. A
// link that the kernel's rule for shared folders such as /tmp forbids following is refused, whether
// or not the system applies that rule, and so is one put in the place of the final name after the
// links were checked (PlatformFile::openTarget). Whatever decides the way of writing is taken from
// the file opened, never from its name looked up again, and the bytes go to that file.
//
// The new file gets the target's owner, group, extended attributes and mode, and loses any attribute
// the target lacks (such as an access control list the folder gives new files), so that no one may
// use it who could not use the old one.
//
// Some targets are written in place instead (opened, truncated, written), as any other writer of the
// host would, and so cannot keep their old content when the write fails. Those that renaming cannot
// replace: devices, pipes, a file something is mounted on, and a file a process holds open, reached
// through a link such as /dev/fd/N. And those where a replacement would change what the user owns: a
// file with more than one hard link (its other names would keep the old content), a file whose
// owner, group, attributes or mode a new file cannot be given (another user's, for a writer that may
// not change owners, or one that could not name the new file once it is that user's, or only by
// naming it while it is still its own: PlatformFile::takeAccessOf), another user's file in a sticky
// folder of another user's, for a writer that may not override ownership (root without that right
// too), and a writable file in a folder that refuses new files.
// Where the new file could not take the old one's access for another reason (no space), the write
// fails instead.
class FileReplacement {
public:
    // Which new file to write into; `named` is what file systems without unnamed files get, and
    // lets that way be tested on any.
    enum class NewFile { unnamedWherePossible, named };

    // InternalException "Failed to open file: " and the system's reason when the target can neither
    // be replaced nor be written in place, as opening it for writing would be refused; "Failed to
    // write file: " and the reason when the new file could not be given the old one's access.
    explicit FileReplacement(const std::filesystem::path& target, NewFile kind = NewFile::unnamedWherePossible);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Leaves the target as it was unless committed.
    ~FileReplacement() = default;

    // The stream that writes the file, opened for output (emptied): the factory's, by a name that
    // reaches the open file itself, where the system has one; else one that writes through the open
    // file. Null where the factory makes none; not open where opening failed, errno holding the reason.
    std::unique_ptr<IFileStream> openStream(IFileStreamFactory& factory);
    bool inPlace() const;
    // After the stream is closed: flushes the file to disk and renames it over the target.
    // InternalException "Failed to write file: " or "Failed to replace file: " and the reason.
    void commit();

private:
    void writeInPlace(PlatformFile&& old);

    PlatformFile target_;  // where the target's name is, and the old file there, when replaced
    PlatformFile file_;    // the file written
    bool inPlace_ = false;
};

}  // namespace Framlith
