/*
 * Tests the lifecycle of a chain of ControllableFilter probes that log each call into a shared
 * journal. start runs from the first filter downstream. stop runs downstream as well, and each
 * filter goes idle only after the filters below it have. A frame pushed into the first filter
 * passes through every convert before the call returns. A failed start anywhere leaves every
 * filter Idle. Each operation called in the wrong state fails with a message naming the state it
 * needs, and leaves the state as it was.
 */
#include "framlith/flow/ControllableFilter.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/flow/FilterProbes.h"

using probes::CollectingSink;
using testsupport::errorOf;
using probes::JournalFilter;
using probes::OtherFrame;
using Strings = std::vector<std::string>;

namespace {

class FilterChain : public testing::Test {
protected:
    // The chain is F1 to F2 to F3 to the sink, wired in the constructor while every filter is
    // Idle, since connect needs Idle.
    FilterChain() {
        f1.connect(&f2);
        f2.connect(&f3);
        f3.connect(&sink);
    }
    Strings journal;
    JournalFilter f1{"F1", journal}, f2{"F2", journal}, f3{"F3", journal};
    CollectingSink sink;
};

TEST_F(FilterChain, StartsUpstreamFirstAndStopsDownstreamFirst) {
    f1.start();
    EXPECT_EQ(journal, (Strings{"start F1", "start F2", "start F3"}));
    for (const JournalFilter* f : {&f1, &f2, &f3})
        EXPECT_EQ(f->state(), State::Active);

    journal.clear();
    f1.stop();
    // "idle F3" comes before "idle F2": a filter finishes stopping only after everything
    // downstream has gone Idle.
    EXPECT_EQ(journal, (Strings{"stop F1", "stop F2", "stop F3", "idle F3", "idle F2", "idle F1"}));
    for (const JournalFilter* f : {&f1, &f2, &f3})
        EXPECT_EQ(f->state(), State::Idle);
}

// One synchronous call carries the frame to the sink, and the same pointer arrives, so no filter
// copied it.
TEST_F(FilterChain, PushRunsTheWholeChainInsideTheFirstCall) {
    f1.start();
    auto frame = std::make_unique<OtherFrame>();
    const IFrame* sent = frame.get();
    f1.onNewFrame(std::move(frame));
    EXPECT_EQ(journal, (Strings{"start F1", "start F2", "start F3", "convert F1", "convert F2", "convert F3"}));
    ASSERT_EQ(sink.frames.size(), 1u);
    EXPECT_EQ(sink.frames[0].get(), sent);
}

// The refusal propagates out of f1.start() and every filter is back to Idle. Reconnecting f3 to
// the plain sink takes the refusing stage out of the chain, and a new start succeeds, so the
// failure left nothing half-started.
TEST_F(FilterChain, FailedDownstreamStartLeavesTheWholeChainIdle) {
    probes::RefusingStage refusing;
    f3.connect(&refusing);
    EXPECT_EQ(errorOf([&] { f1.start(); }), "downstream refused");
    for (const JournalFilter* f : {&f1, &f2, &f3})
        EXPECT_EQ(f->state(), State::Idle);

    f3.connect(&sink);
    EXPECT_NO_THROW(f1.start());
}

// active says whether the filter is started before the operation runs; message is the exact error
// expected.
struct StateCase {
    friend void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    bool active;
    std::function<void(JournalFilter&, CollectingSink&)> operation;
    const char* message;
};

class WrongState : public testing::TestWithParam<StateCase> {};

TEST_P(WrongState, FailsNamingTheRequiredState) {
    Strings journal;
    JournalFilter filter("F", journal);
    CollectingSink sink;
    filter.connect(&sink);
    if (GetParam().active)
        filter.start();
    EXPECT_EQ(errorOf([&] { GetParam().operation(filter, sink); }), GetParam().message);
    // After the failure the filter is in the same state as before, so a refused call changes
    // nothing.
    EXPECT_EQ(filter.state(), GetParam().active ? State::Active : State::Idle);
}

const char* const mustBeIdle = "State must be Idle for this operation";
const char* const mustBeActive = "State must be Active for this operation";

INSTANTIATE_TEST_SUITE_P(Table, WrongState, testing::Values(
    StateCase{"IdleFrame", false, [](JournalFilter& f, CollectingSink&) { f.onNewFrame(std::make_unique<OtherFrame>()); }, mustBeActive},
    StateCase{"IdleStop", false, [](JournalFilter& f, CollectingSink&) { f.stop(); }, mustBeActive},
    StateCase{"ActiveStart", true, [](JournalFilter& f, CollectingSink&) { f.start(); }, mustBeIdle},
    StateCase{"ActiveConnect", true, [](JournalFilter& f, CollectingSink& s) { f.connect(&s); }, mustBeIdle},
    StateCase{"ActiveDisconnect", true, [](JournalFilter& f, CollectingSink& s) { f.disconnect(&s); }, mustBeIdle},
    StateCase{"NullFrame", true, [](JournalFilter& f, CollectingSink&) { f.onNewFrame(nullptr); }, "no frame data"},
    StateCase{"ForeignDisconnect", false, [](JournalFilter& f, CollectingSink&) { CollectingSink other; f.disconnect(&other); }, "frameSink was not connected"}),
    [](const testing::TestParamInfo<StateCase>& info) { return info.param.name; });

// The filter was never started, so the frame is refused; the flag shows the refused frame was
// destroyed rather than kept or leaked.
TEST(ControllableFilter, RefusedFrameIsDestroyed) {
    Strings journal;
    JournalFilter filter("F", journal);
    bool destroyed = false;
    EXPECT_THROW(filter.onNewFrame(std::make_unique<OtherFrame>(Tolvane::FrameFormat::RGB_U8(), &destroyed)),
                 std::runtime_error);
    EXPECT_TRUE(destroyed);
}

// A start without a sink succeeds, and the missing sink is reported only when a frame is pushed.
TEST(ControllableFilter, StartsWithoutSinkButCannotPush) {
    Strings journal;
    JournalFilter filter("F", journal);
    filter.start();
    EXPECT_EQ(filter.state(), State::Active);
    EXPECT_EQ(errorOf([&] { filter.onNewFrame(std::make_unique<OtherFrame>()); }), "no frame sink connected");
}

// The disconnect is done while Idle and before start, so the started filter has no sink at all.
TEST(ControllableFilter, DisconnectedSinkNoLongerReceives) {
    Strings journal;
    JournalFilter filter("F", journal);
    CollectingSink sink;
    filter.connect(&sink);
    filter.disconnect(&sink);
    filter.start();
    EXPECT_EQ(errorOf([&] { filter.onNewFrame(std::make_unique<OtherFrame>()); }), "no frame sink connected");
    EXPECT_TRUE(sink.frames.empty());
}

TEST(ControllableFilter, StateNames) {
    EXPECT_EQ(toString(State::Idle), "Idle");
    EXPECT_EQ(toString(State::Active), "Active");
    // An out-of-range value prints its number instead of failing.
    EXPECT_EQ(toString(static_cast<State>(7)), "Unknown State 7");
}

}  // namespace
