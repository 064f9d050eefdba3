/*
 * Drives a writer plug-in the way the host does. A PictureSource feeds a Write, the writer found
 * for the file type is built and its knobs are made, and the "Output format" knob is set from a
 * number or from item text. Then execute and finish run, with plug-in exceptions and the Write's
 * error reports gathered as distinct messages. outputFormats builds a writer with no file only to
 * list that knob's items.
 */
#include "host/WriteSession.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "host/FileType.h"
#include "host/NumberText.h"
#include "host/PictureSource.h"
#include "host/PluginErrors.h"

namespace kqxhost {
namespace {

using DD::Image::Writer;

const std::string escapedWriter = "An exception escaped the writer: ";

// The knob's index for a choice given by number or by text; a message when there is none.
bool chooseCodec(const DD::Image::Knob& knob, const std::string& choice, int& index, std::string& message) {
    // A whole number is taken as the index as it stands, with no range check here; text must match
    // an item exactly.
    if (parseWholeNumber(choice, index))
        return true;
    const auto& items = knob.items();
    const auto found = std::find(items.begin(), items.end(), choice);
    if (found != items.end()) {
        index = static_cast<int>(found - items.begin());
        return true;
    }
    message = "No output format \"" + choice + "\"; the choices are:";
    // Each choice is listed with its index, so either form can be given next time.
    for (std::size_t i = 0; i < items.size(); ++i)
        message += "\n  " + std::to_string(i) + "  " + items[i];
    return false;
}

// The writer for a file type. A host names a writer by a name that cannot begin with a digit, so a
// writer lists such a type with a leading "k" ("k9qx" for ".9qx" files), which is looked for where
// no writer lists the type itself.
const Writer::Description* findWriter(const std::string& fileType) {
    const Writer::Description* description = Writer::Description::find(fileType);
    // For "9qx" no writer is found, so "k9qx" is tried; "abc" is looked up only once.
    if (description == nullptr && !fileType.empty() && std::isdigit(static_cast<unsigned char>(fileType[0])))
        description = Writer::Description::find("k" + fileType);
    return description;
}

}  // namespace

const std::string outputFormatKnob = "Output format";

HostedWriter::HostedWriter(const Writer::Description& description, DD::Image::Write& write)
    : writer_(description.constructor(&write)) {
    // Knobs are made only when the constructor returned a writer; a null writer leaves none.
    if (writer_)
        writer_->knobs(knobs_);
}

std::vector<std::string> outputFormats(const std::string& fileType) {
    const auto* description = Writer::Description::find(fileType);
    if (description == nullptr)
        throw std::runtime_error("No writer for the file type \"" + fileType + "\" is loaded");
    DD::Image::Write write(nullptr);
    const HostedWriter hosted(*description, write);
    const DD::Image::Knob* knob = hosted.outputFormat();
    if (knob == nullptr)
        throw std::runtime_error("The writer shows no \"" + outputFormatKnob + "\" knob");
    return knob->items();
}

WriteOutcome writeFile(const cv::Mat& rgba, const std::string& path, const WriteOptions& options) {
    WriteOutcome outcome;
    const std::string fileType = options.fileType.empty() ? fileTypeOf(path) : options.fileType;
    const Writer::Description* description = findWriter(fileType);
    if (description == nullptr) {
        outcome.errors.push_back("No writer for the file type \"" + fileType + "\"");
        return outcome;
    }

    PictureSource source(rgba);
    DD::Image::Write write(path.c_str());
    write.setInput(0, &source);
    // The Write takes the source's format and channels, so the writer sees the picture's size and
    // its red, green, blue and alpha.
    write.info() = source.info();
    write.depth(options.depth);

    ErrorList errors;
    std::unique_ptr<HostedWriter> hosted;
    guarded(errors, [&] { hosted = std::make_unique<HostedWriter>(*description, write); });
    // Without a hosted writer the construction threw, and its message is the only error.
    if (!hosted) {
        outcome.errors = errors.take();
        return outcome;
    }
    Writer* writer = hosted->writer();
    DD::Image::Knob* knob = hosted->outputFormat();
    int index = 0;
    std::string message;
    if (!writer || knob == nullptr) {
        errors.add("The writer for " + fileType + " shows no \"" + outputFormatKnob + "\" knob");
    } else if (!chooseCodec(*knob, options.codec, index, message) || !knob->setIntValue(index)) {
        // An empty message means the choice was found but the knob refused the value.
        errors.add(message.empty() ? "The \"" + outputFormatKnob + "\" knob holds no value" : message);
    } else {
        guarded(errors, [&] { writer->execute(); }, escapedWriter);
        // Finish is guarded on its own, so it runs even when execute threw.
        guarded(errors, [&] { writer->finish(); }, escapedWriter);
        errors.addAll(write.errors());
    }
    outcome.errors = errors.take();
    return outcome;
}

}  // namespace kqxhost
