/*
 * Tests FramePipeline, which links added filters into a chain, passes pushed frames to its head
 * and ties its sink to the last filter. ControlledFilter records every connect, disconnect, frame,
 * start and stop in a shared journal, so each test asserts the exact calls and their order.
 * Clearing the journal first isolates the step under test. The cases cover rewiring as filters are
 * added before or after the sink, and the checks start, stop and push make. They also cover
 * refused null filters and foreign sinks, failures passing through, and a pipeline outliving its
 * filters.
 */
#include "framlith/flow/FramePipeline.h"

#include <gtest/gtest.h>

#include "framlith/flow/FrameSinkDestination.h"
#include "tests/flow/FilterProbes.h"
#include "tests/flow/FlowProbes.h"
#include "tests/support/ErrorOf.h"

using Framlith::FramePipeline;
using flowprobes::ControlledFilter;
using CountedFrame = probes::OtherFrame;
using flowprobes::JournalingFilter;
using Journal = std::vector<std::string>;
using testsupport::errorOf;

namespace {

// The journal is declared before the filters that keep a reference to it, and the pipeline last,
// so the pipeline is destroyed first and the journal last.
class FramePipelineTest : public testing::Test {
protected:
    Journal journal;
    FrameSinkDestination sink;
    ControlledFilter f1{"F1", journal}, f2{"F2", journal}, f3{"F3", journal};
    FramePipeline pipeline;
};

// Start and stop check the same two things, the sink first.
struct ControlCase {
    const char* name;
    // A pointer to member function, so one test body drives both start and stop.
    void (FramePipeline::*control)();
    friend void PrintTo(const ControlCase& row, std::ostream* os) { *os << row.name; }
};

class PipelineControlChecks : public FramePipelineTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(PipelineControlChecks, NeedASinkThenAFilter) {
    auto control = GetParam().control;
    // Without a sink the sink error comes first; once a sink is set, an empty pipeline gives the
    // next error.
    EXPECT_EQ(errorOf([&] { (pipeline.*control)(); }), "No frameSink connected");
    pipeline.connect(&sink);
    EXPECT_EQ(errorOf([&] { (pipeline.*control)(); }), "Pipeline is empty");
    pipeline.add(&f1);
    pipeline.add(&f2);
    // Cleared after the adds so only the control call's entries remain; F2 gets none.
    journal.clear();
    (pipeline.*control)();
    EXPECT_EQ(journal, Journal{std::string("F1 ") + GetParam().name}) << "only the head is driven";
}

INSTANTIATE_TEST_SUITE_P(StartAndStop, PipelineControlChecks,
                         testing::Values(ControlCase{"start", &FramePipeline::start},
                                         ControlCase{"stop", &FramePipeline::stop}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each add connects the previous last filter to the newcomer before connecting the newcomer to the
// sink, as the journal order shows.
TEST_F(FramePipelineTest, ASinkConnectedFirstMovesToEachNewLastFilter) {
    pipeline.connect(&sink);
    pipeline.add(&f1);
    EXPECT_EQ(journal, (Journal{"F1 connect sink"}));
    journal.clear();
    pipeline.add(&f2);
    EXPECT_EQ(journal, (Journal{"F1 connect F2", "F2 connect sink"}));
    journal.clear();
    pipeline.add(&f3);
    EXPECT_EQ(journal, (Journal{"F2 connect F3", "F3 connect sink"}));
    EXPECT_EQ(f1.sink, &f2);
    EXPECT_EQ(f2.sink, &f3);
    EXPECT_EQ(f3.sink, &sink);
}

// Filters added without a sink leave the last one's sink null; connecting later reaches only F3,
// as F1 and F2 are already linked.
TEST_F(FramePipelineTest, ASinkConnectedLastReachesOnlyTheLastFilter) {
    pipeline.add(&f1);
    pipeline.add(&f2);
    pipeline.add(&f3);
    EXPECT_EQ(f3.sink, nullptr);
    journal.clear();
    pipeline.connect(&sink);
    EXPECT_EQ(journal, (Journal{"F3 connect sink"}));
}

TEST_F(FramePipelineTest, PushRunsTheFrameThroughTheChainIntoTheSink) {
    pipeline.connect(&sink);
    pipeline.add(&f1);
    pipeline.add(&f2);
    journal.clear();
    auto frame = std::make_unique<CountedFrame>();
    // The address taken before the move shows the sink receives the very object that was pushed.
    IFrame* address = frame.get();
    pipeline.push(std::move(frame));
    EXPECT_EQ(journal, (Journal{"F1 frame", "F2 frame"}));
    EXPECT_EQ(sink.takeFrame().get(), address);
}

TEST_F(FramePipelineTest, PushOnAnEmptyPipelineIsRefused) {
    pipeline.connect(&sink);
    bool destroyed = false;
    // The refused frame is still destroyed, which the flag passed to its constructor shows.
    EXPECT_EQ(errorOf([&] { pipeline.push(std::make_unique<CountedFrame>(Tolvane::FrameFormat::RGB_U8(), &destroyed)); }), "Pipeline is empty");
    EXPECT_TRUE(destroyed);
}

TEST_F(FramePipelineTest, ANullFilterIsRefusedAndTheChainStays) {
    pipeline.connect(&sink);
    pipeline.add(&f1);
    journal.clear();
    // The null filter throws std::invalid_argument with "filter is nullptr", makes no connect
    // calls and leaves F1 connected to the sink.
    EXPECT_THROW(pipeline.add(nullptr), std::invalid_argument);
    EXPECT_EQ(errorOf([&] { pipeline.add(nullptr); }), "filter is nullptr");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(f1.sink, &sink);
    pipeline.push(std::make_unique<CountedFrame>());
    EXPECT_NE(sink.takeFrame(), nullptr);
}

TEST_F(FramePipelineTest, DisconnectingAnotherSinkFailsAndKeepsTheConnection) {
    FrameSinkDestination other;
    pipeline.connect(&sink);
    pipeline.add(&f1);
    journal.clear();
    // A sink other than the connected one is refused with no disconnect call, and frames still
    // arrive.
    EXPECT_EQ(errorOf([&] { pipeline.disconnect(&other); }), "frameSink was not connected");
    EXPECT_TRUE(journal.empty());
    pipeline.push(std::make_unique<CountedFrame>());
    EXPECT_NE(sink.takeFrame(), nullptr);
}

TEST_F(FramePipelineTest, DisconnectingTheSinkDetachesTheLastFilter) {
    pipeline.connect(&sink);
    pipeline.add(&f1);
    pipeline.add(&f2);
    journal.clear();
    pipeline.disconnect(&sink);
    // Only the last filter is disconnected, and the pipeline forgets the sink, so start fails
    // again.
    EXPECT_EQ(journal, (Journal{"F2 disconnect sink"}));
    EXPECT_EQ(errorOf([&] { pipeline.start(); }), "No frameSink connected");
}

TEST_F(FramePipelineTest, DisconnectingNullWithoutASinkPassesNullOn) {
    pipeline.add(&f1);
    journal.clear();
    // With no sink set, disconnecting nullptr is not refused; F1 is handed nullptr, which the
    // journal writes as "null".
    pipeline.disconnect(nullptr);
    EXPECT_EQ(journal, (Journal{"F1 disconnect null"}));
}

TEST_F(FramePipelineTest, DisconnectingWithoutFiltersOnlyForgetsTheSink) {
    pipeline.connect(&sink);
    pipeline.disconnect(&sink);
    // With no filter to detach, the sink is still forgotten.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(errorOf([&] { pipeline.start(); }), "No frameSink connected");
}

TEST_F(FramePipelineTest, AnUncontrollableHeadMakesStartAndStopDoNothing) {
    JournalingFilter plain("P", journal);
    pipeline.connect(&sink);
    pipeline.add(&plain);
    pipeline.add(&f1);
    journal.clear();
    // The head, plain, is not an IFrameControl, so neither call throws and F1 behind it is not
    // started either.
    pipeline.start();
    pipeline.stop();
    EXPECT_TRUE(journal.empty());
}

// A filter's failure passes through the pipeline unchanged.
class ThrowingFilter : public JournalingFilter {
public:
    using JournalingFilter::JournalingFilter;
    // Throws before writing to the journal or forwarding, so nothing reaches the sink.
    void onNewFrame(std::unique_ptr<IFrame>) override { throw std::logic_error("filter failed"); }
};

TEST_F(FramePipelineTest, AFilterFailurePassesThrough) {
    ThrowingFilter failing("X", journal);
    pipeline.connect(&sink);
    pipeline.add(&f1);
    pipeline.add(&failing);
    // The std::logic_error thrown by the second filter reaches the caller with its type intact.
    EXPECT_THROW(pipeline.push(std::make_unique<CountedFrame>()), std::logic_error);
    EXPECT_EQ(sink.takeFrame(), nullptr);
}

// The owner may destroy the filters first; the pipeline must not touch them afterwards. A touch
// is a use after free, which only the sanitizer build reliably reports.
TEST(FramePipeline, OutlivesItsFilters) {
    Journal journal;
    auto pipeline = std::make_unique<FramePipeline>();
    {
        ControlledFilter a("A", journal), b("B", journal);
        pipeline->add(&a);
        pipeline->add(&b);
    }
    // The pipeline is destroyed after both filters are gone; the test passes by not crashing, and
    // SUCCEED only records that.
    pipeline.reset();
    SUCCEED();
}

}  // namespace
