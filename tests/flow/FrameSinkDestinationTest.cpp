/*
 * Checks FrameSinkDestination as the end point of a chain. It holds at most one frame, and a new
 * frame replaces and destroys the held one. takeFrame hands the frame out and leaves the
 * destination empty, a null frame is refused while the held frame stays, and a held frame dies
 * with the destination.
 */
#include "framlith/flow/FrameSinkDestination.h"

#include <gtest/gtest.h>

#include "tests/flow/FilterProbes.h"

namespace {

using CountedFrame = probes::OtherFrame;

TEST(FrameSinkDestination, HoldsNothingUntilAFrameArrives) {
    FrameSinkDestination destination;
    EXPECT_EQ(destination.takeFrame(), nullptr);
}

TEST(FrameSinkDestination, KeepsOnlyTheLastFrame) {
    FrameSinkDestination destination;
    bool firstDestroyed = false;
    destination.onNewFrame(std::make_unique<CountedFrame>(Tolvane::FrameFormat::RGB_U8(), &firstDestroyed));
    auto second = std::make_unique<CountedFrame>();
    IFrame* secondAddress = second.get();
    destination.onNewFrame(std::move(second));
    // The first frame's flag shows it was released as soon as the second arrived.
    EXPECT_TRUE(firstDestroyed);

    EXPECT_EQ(destination.takeFrame().get(), secondAddress);
    // takeFrame moves ownership out, so a second call finds nothing.
    EXPECT_EQ(destination.takeFrame(), nullptr);
}

TEST(FrameSinkDestination, RefusesAnEmptyFrameAndKeepsWhatItHolds) {
    FrameSinkDestination destination;
    auto held = std::make_unique<CountedFrame>();
    IFrame* heldAddress = held.get();
    destination.onNewFrame(std::move(held));
    try {
        destination.onNewFrame(nullptr);
        FAIL() << "expected an exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "no frame data");
    }
    EXPECT_EQ(destination.takeFrame().get(), heldAddress);
}

TEST(FrameSinkDestination, DestroysAFrameItStillHolds) {
    bool destroyed = false;
    {
        FrameSinkDestination destination;
        destination.onNewFrame(std::make_unique<CountedFrame>(Tolvane::FrameFormat::RGB_U8(), &destroyed));
    }
    EXPECT_TRUE(destroyed);
}

}  // namespace
