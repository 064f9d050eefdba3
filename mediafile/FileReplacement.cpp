#include "framlith/mediafile/FileReplacement.h"

#include <system_error>

#include "framlith/mediafile/InternalException.h"
#include "framlith/mediafile/SystemReason.h"

namespace fs = std::filesystem;

namespace Framlith {

namespace {

constexpr int mostLinksFollowed = 40;

// The file a chain of symbolic links ends at, whether or not it exists: replacing the link itself
// would turn it into a file. A loop is left for opening to report.
fs::path finalTarget(fs::path path) {
    for (int hop = 0; hop < mostLinksFollowed; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

[[noreturn]] void failToOpen(const std::error_code& reason) {
    throw InternalException(withReason("Failed to open file", reason));
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target, NewFile kind) : target_(finalTarget(target)) {
    if (target_.empty())
        failToOpen(std::make_error_code(std::errc::no_such_file_or_directory));
    FileFacts facts;
    std::error_code error = PlatformFile::inspect(target_, facts);
    if (error)
        failToOpen(error);
    // An existing target must be writable as it is; a replacement needs no such right and would
    // otherwise overwrite a write-protected file.
    if (facts.exists) {
        file_ = PlatformFile::openExisting(target_, error);
        if (error)
            failToOpen(error);
        inPlace_ = !facts.regular || facts.sharedByLinks;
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
