#pragma once

#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace kqxhost {

struct WriteOptions {
    // The "Output format" choice: an index (passed on as it is, even out of range) or a knob text.
    std::string codec = "0";
    // Channels to write: 3 leaves alpha out, 4 writes it.
    int depth = 4;
    // The writer's file type; empty: the file's extension.
    std::string fileType;
};

struct WriteOutcome {
    // Every distinct error, from the host or the plug-in's error reports, in order.
    std::vector<std::string> errors;
    std::vector<std::string> knobTexts;
    std::vector<double> progress;

    bool ok() const { return errors.empty(); }
};

// Does what the host does for a write node: makes the writer that the file type names, shows its
// knobs, sets "Output format" and runs the writer over the picture (red, green, blue, alpha floats,
// row 0 at the top) as the write operation's input.
WriteOutcome writeFile(const cv::Mat& rgba, const std::string& path, const WriteOptions& options = {});

}  // namespace kqxhost
