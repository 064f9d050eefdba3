/*
 * Runs a plug-in reader on a file as the host would. The file is opened once and its first bytes
 * are kept for the chosen reader's test. Then the format knobs, the reader, its open step and a
 * threaded pass over the rows follow, each only while no error has been gathered. Plug-in
 * exceptions and the Read's own error reports are merged into one list without duplicates.
 */
#include "host/ReadSession.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "host/FileType.h"
#include "host/InputFile.h"
#include "host/KnobList.h"
#include "host/PluginErrors.h"
#include "sdk/Read.h"
#include "sdk/Reader.h"
#include "sdk/ReaderFormat.h"

namespace kqxhost {
namespace {

using DD::Image::Channel;
using DD::Image::Read;
using DD::Image::Reader;

constexpr std::size_t firstBytesSize = 2048;

// The file's descriptor and first bytes, as the host hands them to a reader.
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path) : file_(path) {
        if (!file_.isOpen()) return;
        // Only the first 2048 bytes are offered to a test; pread reads them at offset 0 without
        // moving the descriptor's position, and the reader later gets that descriptor.
        bytes_.resize(firstBytesSize);
        ssize_t count = 0;
        do {
            count = ::pread(file_.fd(), bytes_.data(), bytes_.size(), 0);
        } while (count < 0 && errno == EINTR);
        // A read error or an empty file leaves no bytes, so a test sees a size of 0.
        bytes_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    }

    const InputFile& file() const { return file_; }
    int fd() const { return file_.fd(); }
    const unsigned char* bytes() const { return bytes_.data(); }
    int size() const { return static_cast<int>(bytes_.size()); }

private:
    InputFile file_;
    std::vector<unsigned char> bytes_;
};

bool accepts(const Reader::Description& description, const OpenedFile& file) {
    // A description without a test never accepts a file.
    return description.test && description.test(file.fd(), file.bytes(), file.size());
}

// The first reader whose test accepts the file, for a file type that no reader names; or null.
const Reader::Description* firstAccepting(const OpenedFile& file) {
    // The order of the registry decides which reader wins when several tests accept.
    for (const auto* description : Reader::Description::all()) {
        if (accepts(*description, file)) return description;
    }
    return nullptr;
}

void copyRow(const DD::Image::Row& row, int width, float* destination) {
    const Channel order[] = {Channel::Red, Channel::Green, Channel::Blue, Channel::Alpha};
    for (int c = 0; c < 4; ++c) {
        const float* source = row[order[c]];
        for (int x = 0; x < width; ++x) destination[static_cast<std::ptrdiff_t>(x) * 4 + c] = source[x];
    }
}

// Asks for every row from several threads at once, as the host does.
cv::Mat requestRows(Read& read, int threads, ErrorList& errors) {
    const int width = read.info().format().width();
    const int height = read.info().format().height();
    cv::Mat picture(height, width, CV_32FC4, cv::Scalar::all(0));
    std::atomic<int> next{0};
    std::atomic<bool> escaped{false};
    auto serve = [&] {
        try {
            DD::Image::Row row(0, width);
            // The atomic counter hands each row to one thread only, and every thread stops at the
            // first number past the last row.
            for (int y = next++; y < height; y = next++) {
                read.get(y, 0, width, read.info().channels(), row);
                copyRow(row, width, picture.ptr<float>(height - 1 - y));
            }
        } catch (...) {
            escaped = true;
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < std::max(threads, 1); ++t) workers.emplace_back(serve);
    for (auto& worker : workers) worker.join();
    if (escaped) errors.add("An exception escaped the plug-in's row step");
    return picture;
}

}  // namespace

ReadOutcome readFile(const std::string& path, const ReadOptions& options) {
    ReadOutcome outcome;
    ErrorList errors;
    OpenedFile file(path);
    if (!file.file().isOpen()) {
        outcome.errors.push_back(file.file().openError());
        return outcome;
    }
    const Reader::Description* description = Reader::Description::find(fileTypeOf(path));
    // If the reader named by the file type refuses the file, the read ends there; the other
    // readers are not tried.
    if (description && !accepts(*description, file)) {
        outcome.errors.push_back(std::string("The ") + description->label + " reader does not accept " + path);
        return outcome;
    }
    if (!description) description = firstAccepting(file);
    if (!description) {
        outcome.errors.push_back("No reader for " + path);
        return outcome;
    }

    outcome.reachedReader = true;
    Read read(path.c_str());
    std::unique_ptr<DD::Image::ReaderFormat> format;
    KnobList knobs;
    if (description->format) {
        format.reset(description->format(&read));
        if (format) format->knobs(knobs);
    }
    // The knob texts are kept even when a later step fails.
    outcome.knobTexts = knobs.texts();

    std::unique_ptr<Reader> reader;
    guarded(errors, [&] { reader.reset(description->constructor(&read, file.fd(), file.bytes(), file.size())); });
    errors.addAll(read.errors());
    // Each step runs only while no error has been gathered, and the Read's reports are gathered
    // after each one.
    if (reader && errors.empty()) {
        read.attach(reader.get());
        outcome.info = read.info();
        guarded(errors, [&] { reader->open(); });
        errors.addAll(read.errors());
    }
    if (reader && errors.empty()) {
        cv::Mat picture = requestRows(read, options.threads, errors);
        errors.addAll(read.errors());
        if (errors.empty()) outcome.picture = picture;
    }
    reader.reset();
    format.reset();
    outcome.errors = errors.take();
    return outcome;
}

}  // namespace kqxhost
