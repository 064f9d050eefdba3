/*
 * Runs one parsed command by sending it to a helper that calls the host's session functions
 * (readFile, writeFile, roundTrip, printHeaders) and formats their results. Each error about a
 * file goes to err as "kqxhost: FILE: error", and an outcome that is not ok makes the status 1.
 * The plug-in listing walks the reader and writer descriptions registered by the loaded modules
 * and prints the knobs that each one creates into a KnobList.
 */
#include "host/Commands.h"

#include <memory>
#include <stdexcept>

#include "host/HeaderPrinter.h"
#include "host/KnobList.h"
#include "host/PictureFile.h"
#include "host/ReadSession.h"
#include "host/RoundTrip.h"
#include "host/SourcePicture.h"
#include "host/WriteSession.h"
#include "sdk/Read.h"
#include "sdk/Reader.h"
#include "sdk/ReaderFormat.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"

namespace kqxhost {
namespace {

// A comma and a space go between words, so {"dpx", "kqx"} gives "dpx, kqx" and an empty list gives
// an empty string.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

// A knob's text may run over several lines; each later one is set under the first.
std::string indented(const std::string& text, const std::string& indent) {
    std::string lines;
    // With an indent of ten spaces, "one\ntwo" becomes "one\n          two".
    for (const char c : text) lines += c == '\n' ? '\n' + indent : std::string(1, c);
    return lines;
}

void printKnobs(const KnobList& knobs, std::ostream& out) {
    const std::string textLabel = "    text: ";
    // Enumeration knobs print their label and items; every other knob type prints its text under
    // the "text:" label.
    for (const auto& knob : knobs.knobs()) {
        if (knob->type() == DD::Image::KnobType::Enumeration) {
            out << "    knob \"" << knob->label() << "\": " << joined(knob->items()) << '\n';
        } else {
            out << textLabel << indented(knob->text(), std::string(textLabel.size(), ' ')) << '\n';
        }
    }
}

// An error about one file, as every error line of the host begins.
void reportError(std::ostream& err, const std::string& file, const std::string& error) {
    err << "kqxhost: " << file << ": " << error << '\n';
}

int listPlugins(std::ostream& out) {
    for (const auto* description : DD::Image::Reader::Description::all()) {
        out << "reader \"" << description->label << "\" for " << joined(description->fileTypes()) << '\n';
        // A Read with no node is enough to ask the description for its format object, which the
        // unique_ptr then owns. A description without a format prints no knobs.
        DD::Image::Read read(nullptr);
        std::unique_ptr<DD::Image::ReaderFormat> format(description->format ? description->format(&read) : nullptr);
        KnobList knobs;
        if (format) format->knobs(knobs);
        printKnobs(knobs, out);
    }
    for (const auto* description : DD::Image::Writer::Description::all()) {
        out << "writer for " << joined(description->fileTypes()) << '\n';
        DD::Image::Write write(nullptr);
        printKnobs(HostedWriter(*description, write).knobs(), out);
    }
    return 0;
}

// The commands that save a file the user names report on `err`: the name may be standard output,
// which must then carry the file's bytes and nothing else.
int readAndSave(const CommandLine& line, std::ostream& err) {
    ReadOptions options;
    options.threads = line.threads;
    const ReadOutcome outcome = readFile(line.arguments[0], options);
    // The host's own reason names the file already, as that of the other commands does.
    if (!outcome.reachedReader) throw std::runtime_error(outcome.errors.front());
    // Errors are reported even when the outcome is ok, but the picture is saved only when it is.
    for (const auto& error : outcome.errors) reportError(err, line.arguments[0], error);
    if (!outcome.ok()) return 1;
    savePicture(outcome.picture, line.arguments[1]);
    const auto& format = outcome.info.format();
    err << line.arguments[0] << ": " << format.width() << " x " << format.height() << ", "
        << outcome.info.bitDepth() << "-bit; saved " << line.arguments[1] << '\n';
    return 0;
}

int writePicture(const CommandLine& line, std::ostream& err) {
    const cv::Mat picture = loadSourcePicture(line.arguments[0]);
    WriteOptions options;
    options.codec = line.codec;
    options.depth = line.depth;
    options.fileType = line.fileType;
    const WriteOutcome outcome = writeFile(picture, line.arguments[1], options);
    for (const auto& error : outcome.errors) reportError(err, line.arguments[1], error);
    if (!outcome.ok()) return 1;
    err << line.arguments[0] << ": " << picture.cols << " x " << picture.rows << "; wrote " << line.arguments[1]
        << '\n';
    return 0;
}

int runRoundTrip(const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::string& source = line.arguments[0];
    const cv::Mat picture = loadSourcePicture(source);
    RoundTripReport report;
    // Only invalid_argument is translated, prefixed with the source name; other exceptions pass
    // through unchanged.
    try {
        report = roundTrip(picture, line.arguments[1], line.threads);
    } catch (const std::invalid_argument& error) {
        // What is wrong with the picture; the errors of the files it writes name them.
        throw std::runtime_error(source + ": " + error.what());
    }
    out << line.arguments[0] << " through every codec, into " << line.arguments[1] << '\n';
    printRoundTrip(report, out);
    for (const auto& row : report.rows)
        for (const auto& error : row.errors) reportError(err, row.mediaFile, error);
    // The table is printed before the errors, and the status depends on report.ok() rather than on
    // whether any errors were printed.
    return report.ok() ? 0 : 1;
}

}  // namespace

int runCommand(const CommandLine& line, std::ostream& out, std::ostream& err) {
    if (line.command == "read") return readAndSave(line, err);
    if (line.command == "plugins") return listPlugins(out);
    if (line.command == "write") return writePicture(line, err);
    if (line.command == "roundtrip") return runRoundTrip(line, out, err);
    // Returns 0 because printHeaders reports every failure by throwing.
    if (line.command == "headers") {
        printHeaders(line.arguments[0], out);
        return 0;
    }
    // Help also ends here, since the caller prints the usage itself.
    throw std::invalid_argument("unknown command " + line.command);
}

}  // namespace kqxhost
