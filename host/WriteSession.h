#pragma once

#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "host/KnobList.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"

namespace kqxhost {

// The name and label of the knob on which a writer offers its codecs.
extern const std::string outputFormatKnob;

// A writer as the host makes it for a write operation: built by its file type's description, with
// the knobs it shows. What the plug-in throws on the way escapes the constructor.
class HostedWriter {
public:
    HostedWriter(const DD::Image::Writer::Description& description, DD::Image::Write& write);

    // Null when the description made no writer.
    DD::Image::Writer* writer() const { return writer_.get(); }
    const KnobList& knobs() const { return knobs_; }
    // The writer's "Output format" knob, or null.
    DD::Image::Knob* outputFormat() const { return knobs_.find(outputFormatKnob); }

private:
    std::unique_ptr<DD::Image::Writer> writer_;
    KnobList knobs_;
};

// The "Output format" texts of the writer for `fileType`, in index order. Throws
// std::runtime_error when no such writer is loaded or it shows no such knob.
std::vector<std::string> outputFormats(const std::string& fileType);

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

    bool ok() const { return errors.empty(); }
};

// Does what the host does for a write node: makes the writer that the file type names (one that
// begins with a digit may be named with a leading "k", as "k9qx" for "9qx"), shows its knobs, sets
// "Output format" and runs the writer over the picture (red, green, blue, alpha floats, row 0 at
// the top) as the write operation's input, then lets it finish.
WriteOutcome writeFile(const cv::Mat& rgba, const std::string& path, const WriteOptions& options = {});

}  // namespace kqxhost
