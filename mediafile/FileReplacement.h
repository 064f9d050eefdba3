#pragma once

#include <filesystem>

namespace Framlith {

// Output goes to a temporary file beside the target, which takes the target's place only on commit:
// a write that fails half-way leaves an existing file as it was. A target that exists but is not a
// regular file (a device or a pipe) cannot be replaced by renaming and is written in place.
class FileReplacement {
public:
    // A target that exists but may not be written is refused as opening it for writing would be:
    // InternalException "Failed to open file".
    explicit FileReplacement(const std::filesystem::path& target);
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    // Removes the temporary file unless it was committed.
    ~FileReplacement();

    const std::filesystem::path& writePath() const;
    // Renames the closed temporary file over the target; InternalException "Failed to replace file".
    void commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when the target is written in place
    bool committed_ = false;
};

}  // namespace Framlith
