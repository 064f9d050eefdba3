#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

class IFileStreamFactory;

namespace Framlith {

// Bytes to write, held by the caller.
struct ByteRun {
    const char* bytes;
    std::uint64_t count;
};

// Writes the runs, one after another, as the whole content of `target` through a FileReplacement, so
// that an existing file keeps its old content unless every byte reached the new one (but for the
// targets that FileReplacement writes in place). Throws InternalException "Could not create
// filestream object" where the factory makes no stream, else "Failed to open file", "Failed to
// write file", "Failed to close file" or "Failed to replace file", each followed by the system's
// reason where one is known.
void writeWholeFile(IFileStreamFactory& factory, const std::filesystem::path& target, const std::vector<ByteRun>& runs);

}  // namespace Framlith
