#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace testsupport {

// The folders the shared photographs are looked for in: beside the project, or beside the folder
// of worktrees it sits in; for a clone of a repository on this machine, the same beside that one.
// FRAMLITH_SOURCE_DIR is the project's source folder and FRAMLITH_CLONED_FROM that repository ("" for
// none), which the test executable that reads them is built with.
inline std::vector<std::string> sharedPhotographCandidates() {
    std::vector<std::string> folders;
    for (const std::string root : {FRAMLITH_SOURCE_DIR, FRAMLITH_CLONED_FROM}) {
        if (root.empty()) continue;
        folders.push_back(root + "/../shared/data/images");
        folders.push_back(root + "/../../shared/data/images");
    }
    return folders;
}

// The folder that holds the shared photographs now, or "" when none does. Looked for at each call,
// not when the build was set up, so that a suite built beside them skips once they are gone.
inline std::string sharedPhotographFolder() {
    for (const std::string& folder : sharedPhotographCandidates()) {
        bool holdsAll = true;
        for (const char* name : {"fruits.jpg", "baboon.jpg", "rubberwhale1.png", "chicky_512.png"}) {
            std::error_code ignored;
            holdsAll = holdsAll && std::filesystem::is_regular_file(folder + "/" + name, ignored);
        }
        if (holdsAll) return folder;
    }
    return "";
}

// A build made with FRAMLITH_REQUIRE_PHOTOGRAPHS (CI's) fails the tests that find no photographs
// instead of skipping them: a skip counts as a pass, and a lost folder would go unseen.
inline constexpr bool kSharedPhotographsRequired = FRAMLITH_REQUIRE_PHOTOGRAPHS != 0;

inline std::string missingPhotographsFailure() {
    std::string looked;
    for (const std::string& folder : sharedPhotographCandidates()) looked += "\n  " + folder;
    return "the shared photographs are not beside the project, and this build requires them "
           "(FRAMLITH_REQUIRE_PHOTOGRAPHS); looked for fruits.jpg, baboon.jpg, rubberwhale1.png and "
           "chicky_512.png in:" + looked;
}

}  // namespace testsupport

// Ends the running test when FOLDER, from sharedPhotographFolder(), is empty: skipped, or failed
// where the build requires the photographs.
#define STOP_WITHOUT_SHARED_PHOTOGRAPHS(folder)                                              \
    do {                                                                                     \
        if ((folder).empty()) {                                                              \
            if (testsupport::kSharedPhotographsRequired) {                                   \
                GTEST_FAIL() << testsupport::missingPhotographsFailure();                    \
            }                                                                                \
            GTEST_SKIP() << "the shared photographs are not beside the project";             \
        }                                                                                    \
    } while (false)
