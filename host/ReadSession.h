#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "sdk/IopInfo.h"

namespace kqxhost {

struct ReadOptions {
    int threads = 4;  // rows are asked for from this many threads at once
};

struct ReadOutcome {
    // Every distinct error reported, by the host or through the plug-in's error reports, in order.
    std::vector<std::string> errors;
    // Whether a reader was given the file. Until then, the errors are the host's one reason (the file
    // cannot be opened, or no reader takes it), which names the file; a plug-in's errors do not.
    bool reachedReader = false;
    DD::Image::IopInfo info;
    std::vector<std::string> knobTexts;
    // Red, green, blue, alpha floats; row 0 is the top of the picture (host row height - 1).
    // Empty unless every step succeeded.
    cv::Mat picture;

    bool ok() const { return errors.empty(); }
};

// Does what the host does with a file: offers its first bytes to the test of the reader that its
// file type names (or, failing that, to every reader's test), makes the format knobs and the
// reader, opens it and asks for every row.
ReadOutcome readFile(const std::string& path, const ReadOptions& options = {});

}  // namespace kqxhost
