#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// The folder that holds the shared photographs now, or "" when none does: beside the project, or
// beside the folder of worktrees it sits in. Looked for at each call, not when the build was set
// up, so that a suite built beside them skips once they are gone. FRAMLITH_SOURCE_DIR is the
// project's source folder, which the test executable that reads them is built with.
inline std::string sharedPhotographFolder() {
    for (const char* candidate : {"/../shared/data/images", "/../../shared/data/images"}) {
        const std::string folder = std::string(FRAMLITH_SOURCE_DIR) + candidate;
        bool holdsAll = true;
        for (const char* name : {"fruits.jpg", "baboon.jpg", "rubberwhale1.png", "chicky_512.png"}) {
            std::error_code ignored;
            holdsAll = holdsAll && std::filesystem::is_regular_file(folder + "/" + name, ignored);
        }
        if (holdsAll) return folder;
    }
    return "";
}

}  // namespace testsupport
