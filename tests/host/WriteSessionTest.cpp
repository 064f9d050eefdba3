#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/WriteSession.h"
#include "sdk/Write.h"
#include "sdk/Writer.h"

namespace {

using namespace DD::Image;

// A writer whose execute step the test chooses; it counts the host's finish calls.
class ScriptedWriter : public Writer {
public:
    static std::function<void(Writer&)> executeStep;
    static int finishCalls;

    using Writer::Writer;

    void knobs(Knob_Callback f) override {
        const char* const items[] = {"only", nullptr};
        f(KnobType::Enumeration, StoreType::Int, &codec_, kqxhost::outputFormatKnob.c_str(),
          kqxhost::outputFormatKnob.c_str(), items);
    }
    void execute() override { executeStep(*this); }
    void finish() override { ++finishCalls; }

private:
    int codec_ = 0;
};

std::function<void(Writer&)> ScriptedWriter::executeStep;
int ScriptedWriter::finishCalls = 0;

Writer* makeScripted(Write* write) { return new ScriptedWriter(write); }
Writer* throwNonStandard(Write*) { throw 7; }

const Writer::Description scripted("scripted\0", makeScripted, nullptr);
const Writer::Description unbuildable("unbuildable\0", throwNonStandard, nullptr);
// A file type that begins with a digit, listed as a host names a writer: with a leading "k".
const Writer::Description digitFirst("k7scripted\0kx\0", makeScripted, nullptr);

struct ExecuteCase {
    const char* name;
    std::function<void(Writer&)> step;
    std::vector<std::string> errors;
};

const ExecuteCase executeCases[] = {
    {"succeeds", [](Writer&) {}, {}},
    {"throws a non-standard exception", [](Writer&) { throw 42; }, {"Unknown exception from the plug-in"}},
    {"throws a standard exception", [](Writer&) { throw std::runtime_error("disk gone"); },
     {"An exception escaped the writer: disk gone"}},
    {"reports one error twice",
     [](Writer& writer) {
         writer.iop->critical("No input frame!");
         writer.iop->critical("No input frame!");
     },
     {"No input frame!"}},
};

cv::Mat greyPicture() { return cv::Mat(4, 4, CV_32FC4, cv::Scalar::all(0.5)); }

// Whatever the writer does, the host reports it, never ends, and lets the writer finish.
TEST(WriteSession, ReportsWhatTheWriterDoesAndAlwaysLetsItFinish) {
    for (const ExecuteCase& row : executeCases) {
        SCOPED_TRACE(row.name);
        ScriptedWriter::executeStep = row.step;
        ScriptedWriter::finishCalls = 0;
        EXPECT_EQ(kqxhost::writeFile(greyPicture(), "picture.scripted").errors, row.errors);
        EXPECT_EQ(ScriptedWriter::finishCalls, 1);
    }
}

struct FileTypeCase {
    const char* path;
    const char* fileType;  // the option; empty: the file's extension
    std::vector<std::string> errors;
};

const FileTypeCase fileTypeCases[] = {
    {"picture.7scripted", "", {}},
    {"picture.kqx", "7scripted", {}},
    {"picture.8scripted", "", {"No writer for the file type \"8scripted\""}},
    // Only a type that begins with a digit is looked for with the "k".
    {"picture.x", "", {"No writer for the file type \"x\""}},
};

// A type that no writer lists and that begins with a digit finds the writer that lists it with a
// leading "k", whether it comes from the extension or the option.
TEST(WriteSession, FindsTheWriterOfATypeThatBeginsWithADigitByItsLeadingK) {
    ScriptedWriter::executeStep = [](Writer&) {};
    for (const FileTypeCase& row : fileTypeCases) {
        SCOPED_TRACE(std::string(row.path) + " " + row.fileType);
        kqxhost::WriteOptions options;
        options.fileType = row.fileType;
        EXPECT_EQ(kqxhost::writeFile(greyPicture(), row.path, options).errors, row.errors);
    }
}

TEST(WriteSession, AWriterThatCannotBeMadeIsReported) {
    EXPECT_EQ(kqxhost::writeFile(greyPicture(), "picture.unbuildable").errors,
              std::vector<std::string>{"Unknown exception from the plug-in"});
}

}  // namespace
