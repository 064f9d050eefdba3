#include "mediafile/FileReplacement.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <system_error>

#include <unistd.h>

#include "mediafile/InternalException.h"

namespace fs = std::filesystem;

namespace Framlith {

namespace {

// Renaming replaces a symbolic link rather than the file it names; write beside the real file.
fs::path resolvedTarget(const fs::path& target) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error)))
        return target;
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved;
}

bool writableInPlaceOnly(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    return fs::exists(status) && !fs::is_regular_file(status);
}

// Renaming would replace a write-protected file that opening it for writing refuses.
bool existsWriteProtected(const fs::path& target) {
    std::error_code error;
    return fs::exists(fs::status(target, error)) && ::access(target.c_str(), W_OK) != 0;
}

fs::path temporaryBeside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned long long seed = std::random_device{}();
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%llx-%x.tmp", seed, counter.fetch_add(1));
    fs::path temporary = target;
    temporary += suffix;
    return temporary;
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target) : target_(resolvedTarget(target)) {
    if (existsWriteProtected(target_))
        throw InternalException("Failed to open file");
    if (!writableInPlaceOnly(target_))
        temporary_ = temporaryBeside(target_);
}

FileReplacement::~FileReplacement() {
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        fs::remove(temporary_, ignored);
    }
}

const fs::path& FileReplacement::writePath() const { return temporary_.empty() ? target_ : temporary_; }

void FileReplacement::commit() {
    if (!temporary_.empty()) {
        std::error_code error;
        // A file that is replaced keeps its permissions; a new one gets the process's defaults.
        const fs::file_status old = fs::status(target_, error);
        if (!error && fs::is_regular_file(old))
            fs::permissions(temporary_, old.permissions(), error);
        fs::rename(temporary_, target_, error);
        if (error)
            throw InternalException("Failed to replace file");
    }
    committed_ = true;
}

}  // namespace Framlith
