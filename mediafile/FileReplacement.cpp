#include "framlith/mediafile/FileReplacement.h"

#include <system_error>

#include "framlith/mediafile/InternalException.h"
#include "framlith/mediafile/PlatformFileStream.h"
#include "framlith/mediafile/SystemReason.h"

namespace fs = std::filesystem;

namespace Framlith {

namespace {

[[noreturn]] void failToOpen(const std::error_code& reason) {
    throw InternalException(withReason("Failed to open file", reason));
}

bool mustWriteInPlace(const FileFacts& facts) {
    return !facts.regular || facts.sharedByLinks || facts.mountPoint || facts.heldBySticky || facts.heldOpen;
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target, NewFile kind) {
    if (target.empty())
        failToOpen(std::make_error_code(std::errc::no_such_file_or_directory));
    // An existing target must be writable as it is: it is opened for writing here. A replacement
    // needs no such right and would otherwise overwrite a write-protected file.
    std::error_code error;
    PlatformFile found = PlatformFile::openTarget(target, error);
    if (error)
        failToOpen(error);
    if (found.isOpen()) {
        FileFacts facts;
        error = found.inspect(facts);
        if (error)
            failToOpen(error);
        if (mustWriteInPlace(facts)) {
            writeInPlace(std::move(found));
            return;
        }
    }
    PlatformFile created = PlatformFile::createBeside(found, kind == NewFile::unnamedWherePossible, error);
    if (error) {
        if (!found.isOpen() || !PlatformFile::deniedByFolder(error))
            failToOpen(error);
        writeInPlace(std::move(found));
        return;
    }
    // A new file with another owner or access than the old one would change who may use the file:
    // where it cannot be given exactly the old one's, the old file itself is written. Any other
    // failure (no space, input/output) fails the write and leaves the old file as it was.
    if (found.isOpen()) {
        error = created.takeAccessOf(found);
        if (error && PlatformFile::cannotCarryAccess(error)) {
            writeInPlace(std::move(found));
            return;
        }
        if (error)
            throw InternalException(withReason("Failed to write file", error));
    }
    target_ = std::move(found);
    file_ = std::move(created);
}

void FileReplacement::writeInPlace(PlatformFile&& old) {
    file_ = std::move(old);
    inPlace_ = true;
}

std::unique_ptr<IFileStream> FileReplacement::openStream(IFileStreamFactory& factory) {
    const fs::path& name = file_.streamPath();
    if (name.empty())
        return std::make_unique<PlatformFileStream>(file_);
    std::unique_ptr<IFileStream> stream = factory.create();
    // The native form picks the stream's narrow or wide opening, whichever the system's names are.
    if (stream)
        stream->open(name.native(), std::ios_base::out | std::ios_base::binary);
    return stream;
}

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
