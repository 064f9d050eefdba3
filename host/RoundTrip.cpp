/*
 * Writes one picture with each codec the writer offers, reads each file back and tabulates the
 * differences. The picture is cropped once and, when opaque, given an alpha ramp. Then each
 * codec's write, read, comparison and save of the read-back picture run in turn. A codec's row
 * stops at its first error while the later codecs still run. Files are named from the codec's
 * index and text.
 */
#include "host/RoundTrip.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "host/PictureFile.h"
#include "host/ReadSession.h"
#include "host/WriteSession.h"

namespace fs = std::filesystem;

namespace kqxhost {
namespace {

const std::string writerFileType = "kqx";
constexpr double halfEightBitStep = 0.5 / 255.0;

std::string fileStem(int index, const std::string& codec) {
    // The stem is the zero-padded index followed by each run of letters and digits, lower-cased,
    // after a dash: codec 3 "H.264 / AVC" gives "03-h-264-avc".
    std::string stem = (index < 10 ? "0" : "") + std::to_string(index);
    bool gap = true;
    for (const char c : codec) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap)
                stem += '-';
            stem += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            gap = false;
        } else {
            gap = true;
        }
    }
    return stem;
}

cv::Mat preparePicture(const cv::Mat& rgba, std::vector<std::string>& notes) {
    // The picture is cut to whole 4 x 4 blocks: 322 x 243 becomes 320 x 240.
    const int cols = rgba.cols / 4 * 4;
    const int rows = rgba.rows / 4 * 4;
    if (cols == 0 || rows == 0)
        throw std::invalid_argument("The picture is smaller than one 4 x 4 block");
    cv::Mat picture = rgba(cv::Rect(0, 0, cols, rows)).clone();
    if (cols != rgba.cols || rows != rgba.rows)
        notes.push_back("cropped from " + std::to_string(rgba.cols) + " x " + std::to_string(rgba.rows) + " to " +
                        std::to_string(cols) + " x " + std::to_string(rows) + " (whole 4 x 4 blocks)");
    std::vector<cv::Mat> planes;
    cv::split(picture, planes);
    double lowest = 0.0;
    cv::minMaxLoc(planes[3], &lowest);
    // Only a picture whose every alpha is 1 gets the ramp; one with any transparency keeps its own
    // alpha.
    if (lowest >= 1.0) {
        for (int x = 0; x < cols; ++x)
            planes[3].col(x).setTo(static_cast<double>(x) / std::max(cols - 1, 1));
        cv::merge(planes, picture);
        notes.push_back("opaque picture: alpha set to a ramp from 0 on the left to 1 on the right");
    }
    return picture;
}

RoundTripRow runCodec(const cv::Mat& picture, int index, const std::string& codec, const fs::path& folder,
                      int threads) {
    RoundTripRow row;
    row.index = index;
    row.codec = codec;
    const std::string stem = fileStem(index, codec);
    row.mediaFile = (folder / (stem + ".kqx")).string();
    row.picture = (folder / (stem + ".png")).string();

    WriteOptions writeOptions;
    // The codec is named by its index, which chooseCodec reads as a number rather than as item
    // text.
    writeOptions.codec = std::to_string(index);
    const WriteOutcome written = writeFile(picture, row.mediaFile, writeOptions);
    row.errors = written.errors;
    if (!row.ok())
        return row;
    std::error_code sizeError;
    row.fileBytes = fs::file_size(row.mediaFile, sizeError);

    ReadOptions readOptions;
    readOptions.threads = threads;
    const ReadOutcome read = readFile(row.mediaFile, readOptions);
    // Replacing the errors loses nothing, because the read only happens when the write gave none.
    row.errors = read.errors;
    if (!row.ok())
        return row;
    row.difference = comparePictures(picture, read.picture);
    // Half an 8-bit step is about 0.00196; the extra 1e-6 allows for float rounding.
    row.alphaKept = row.difference.alphaMaxError <= halfEightBitStep + 1e-6;
    try {
        savePicture(read.picture, row.picture);
    } catch (const std::exception& error) {
        // A failed save makes the row fail, though its comparison is kept.
        row.errors.push_back(error.what());
    }
    return row;
}

std::string formatted(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool RoundTripReport::ok() const {
    for (const auto& row : rows)
        if (!row.ok())
            return false;
    // A report with no rows is not ok.
    return !rows.empty();
}

RoundTripReport roundTrip(const cv::Mat& rgba, const std::string& folder, int threads) {
    RoundTripReport report;
    const cv::Mat picture = preparePicture(rgba, report.notes);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw std::runtime_error("Cannot make the folder " + folder + ": " + error.message());
    // The source picture is saved first, so a folder that cannot take pictures throws before any
    // codec runs.
    savePicture(picture, (fs::path(folder) / "source.png").string());
    const std::vector<std::string> codecs = outputFormats(writerFileType);
    // Row i writes with codec index i, so the indices follow the knob's item order.
    for (std::size_t i = 0; i < codecs.size(); ++i)
        report.rows.push_back(runCodec(picture, static_cast<int>(i), codecs[i], folder, threads));
    return report;
}

void printRoundTrip(const RoundTripReport& report, std::ostream& out) {
    for (const auto& note : report.notes)
        out << "note: " << note << '\n';
    char line[160];
    std::snprintf(line, sizeof line, "%-44s %10s %10s %10s  %s\n", "codec", "file bytes", "RGB PSNR", "max error",
                  "alpha kept");
    out << line;
    for (const auto& row : report.rows) {
        const std::string codec = std::to_string(row.index) + "  " + row.codec;
        if (!row.ok()) {
            std::snprintf(line, sizeof line, "%-44s failed (the errors follow the table)\n", codec.c_str());
            out << line;
            continue;
        }
        const PictureDifference& d = row.difference;
        const std::string psnr = std::isinf(d.rgbPsnr) ? "exact" : formatted("%.2f dB", d.rgbPsnr);
        // The max error is shown in 8-bit steps: 0.004 prints as 1.02.
        std::snprintf(line, sizeof line, "%-44s %10ju %10s %10s  %s\n", codec.c_str(), row.fileBytes, psnr.c_str(),
                      formatted("%.2f", d.rgbMaxError * 255.0).c_str(), row.alphaKept ? "yes" : "no");
        out << line;
    }
    out << "max error is in 8-bit steps (1/255); files and read-back pictures are in the output folder\n";
}

}  // namespace kqxhost
