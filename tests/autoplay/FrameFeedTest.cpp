// The autoplayer feeds its touches at the start of each frame: whatever
// reads input in that frame sees the touch begin, then end on the next.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using engine::Input;
using engine::TouchPhase;

TEST(FrameFeed, AFedTapBeginsInItsFrameAndEndsInTheNext) {
    Input::Reset();
    int frame = 0;
    Input::SetFrameFeeder([&frame] {
        if (frame == 1) Input::InjectTouch(23, TouchPhase::Began, {100, 50});
        if (frame == 2) Input::InjectTouch(23, TouchPhase::Ended, {100, 50});
    });
    const TouchPhase want[] = {TouchPhase::Began, TouchPhase::Ended};
    for (frame = 1; frame <= 2; ++frame) {
        Input::BeginFrame();
        ASSERT_EQ(Input::touchCount(), 1) << "frame " << frame;
        EXPECT_EQ(Input::GetTouch(0).phase, want[frame - 1]) << "frame " << frame;
    }
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0) << "an ended touch is gone a frame later";
    Input::SetFrameFeeder(nullptr);
    Input::Reset();
}
