#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "host/PictureComparison.h"

namespace kqxhost {

struct RoundTripRow {
    int index = 0;
    std::string codec;       // the "Output format" knob's text
    std::string mediaFile;   // written through the writer plug-in
    std::string picture;     // what the reader plug-in read back, saved as a picture
    std::uintmax_t fileBytes = 0;
    PictureDifference difference{};
    bool alphaKept = false;  // alpha came back within half an 8-bit step
    std::vector<std::string> errors;

    bool ok() const { return errors.empty(); }
};

struct RoundTripReport {
    std::vector<std::string> notes;  // what was done to the picture before writing
    std::vector<RoundTripRow> rows;

    bool ok() const;
};

// Writes the picture (red, green, blue, alpha floats, row 0 at the top) with every codec of the
// writer's "Output format" knob into `folder`, reads each file back through the reader plug-in and
// compares. The picture is first cropped to whole 4 x 4 blocks, which every codec takes; one
// without alpha gets an alpha ramp, so that the table shows which codecs keep alpha. Throws
// std::invalid_argument for a picture without one whole block, std::runtime_error naming the
// folder or picture file that cannot be written.
RoundTripReport roundTrip(const cv::Mat& rgba, const std::string& folder, int threads = 4);

void printRoundTrip(const RoundTripReport& report, std::ostream& out);

}  // namespace kqxhost
