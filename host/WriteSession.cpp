#include "host/WriteSession.h"

#include <algorithm>
#include <memory>

#include "host/FileType.h"
#include "host/KnobList.h"
#include "host/PictureSource.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"

namespace kqxhost {
namespace {

using DD::Image::Writer;

const std::string outputFormatKnob = "Output format";

bool parseIndex(const std::string& text, int& index) {
    std::size_t used = 0;
    try {
        index = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// The knob's index for a choice given by number or by text; a message when there is none.
bool chooseCodec(const DD::Image::Knob& knob, const std::string& choice, int& index, std::string& message) {
    if (parseIndex(choice, index))
        return true;
    const auto& items = knob.items();
    const auto found = std::find(items.begin(), items.end(), choice);
    if (found != items.end()) {
        index = static_cast<int>(found - items.begin());
        return true;
    }
    message = "No output format \"" + choice + "\"; the choices are:";
    for (std::size_t i = 0; i < items.size(); ++i)
        message += "\n  " + std::to_string(i) + "  " + items[i];
    return false;
}

}  // namespace

WriteOutcome writeFile(const cv::Mat& rgba, const std::string& path, const WriteOptions& options) {
    WriteOutcome outcome;
    const std::string fileType = options.fileType.empty() ? fileTypeOf(path) : options.fileType;
    const Writer::Description* description = Writer::Description::find(fileType);
    if (description == nullptr) {
        outcome.errors.push_back("No writer for the file type \"" + fileType + "\" of " + path);
        return outcome;
    }

    PictureSource source(rgba);
    DD::Image::Write write(path.c_str());
    write.setInput(0, &source);
    write.info() = source.info();
    write.depth(options.depth);

    std::unique_ptr<Writer> writer;
    KnobList knobs;
    try {
        writer.reset(description->constructor(&write));
        if (writer)
            writer->knobs(knobs);
    } catch (const std::exception& error) {
        outcome.errors.push_back(error.what());
        return outcome;
    }
    outcome.knobTexts = knobs.texts();
    DD::Image::Knob* knob = knobs.find(outputFormatKnob);
    int index = 0;
    std::string message;
    if (!writer || knob == nullptr) {
        outcome.errors.push_back("The writer for " + fileType + " shows no \"" + outputFormatKnob + "\" knob");
    } else if (!chooseCodec(*knob, options.codec, index, message) || !knob->setIntValue(index)) {
        outcome.errors.push_back(message.empty() ? "The \"" + outputFormatKnob + "\" knob holds no value" : message);
    } else {
        try {
            writer->execute();
        } catch (const std::exception& error) {
            outcome.errors.push_back(std::string("An exception escaped the writer: ") + error.what());
        }
        for (const auto& error : write.errors())
            if (std::find(outcome.errors.begin(), outcome.errors.end(), error) == outcome.errors.end())
                outcome.errors.push_back(error);
        outcome.progress = write.progressReports();
    }
    return outcome;
}

}  // namespace kqxhost
