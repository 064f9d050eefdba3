#include "framlith/mediafile/FileReplacement.h"

#include <system_error>

#include "framlith/mediafile/InternalException.h"
#include "framlith/mediafile/SystemReason.h"

namespace fs = std::filesystem;

namespace Framlith {

namespace {

constexpr int mostLinksFollowed = 40;

// Turns `path` into the file a chain of symbolic links ends at, whether or not it exists: replacing
// the link itself would turn it into a file. Each link is followed only where the kernel would
// follow it; a loop is left for opening to report.
std::error_code followLinks(fs::path& path) {
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return {};
        error = PlatformFile::mayFollow(path);
        if (error)
            return error;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return {};
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return {};
}

[[noreturn]] void failToOpen(const std::error_code& reason) {
    throw InternalException(withReason("Failed to open file", reason));
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target, NewFile kind) : target_(target) {
    if (target_.empty())
        failToOpen(std::make_error_code(std::errc::no_such_file_or_directory));
    std::error_code error = followLinks(target_);
    FileFacts facts;
    if (!error)
        error = PlatformFile::inspect(target_, facts);
    if (error)
        failToOpen(error);
    // An existing target must be writable as it is; a replacement needs no such right and would
    // otherwise overwrite a write-protected file.
    if (facts.exists) {
        file_ = PlatformFile::openExisting(target_, error);
        if (error)
            failToOpen(error);
        inPlace_ = !facts.regular || facts.sharedByLinks || facts.mountPoint || facts.heldBySticky;
        if (inPlace_)
            return;
    }
    PlatformFile created = PlatformFile::createBeside(target_, kind == NewFile::unnamedWherePossible, error);
    // A new file with another owner or access than the old one would change who may use the file:
    // where it cannot be given exactly the old one's, the old file itself is written.
    if (!error && facts.exists && created.takeAccessOf(target_)) {
        inPlace_ = true;
        return;
    }
    if (!error) {
        file_ = std::move(created);
        return;
    }
    if (!facts.exists || !PlatformFile::deniedByFolder(error))
        failToOpen(error);
    inPlace_ = true;
}

const fs::path& FileReplacement::writePath() const { return file_.streamPath(); }

bool FileReplacement::inPlace() const { return inPlace_; }

void FileReplacement::commit() {
    std::error_code error = file_.flush();
    if (error)
        throw InternalException(withReason("Failed to write file", error));
    if (!inPlace_) {
        error = file_.replace(target_);
        if (error)
            throw InternalException(withReason("Failed to replace file", error));
    }
}

}  // namespace Framlith
