/*
 * Feeds raw touches and keys and checks what each frame then reports. Feed calls only queue up
 * events; Step runs a frame that turns them into the state the getters return, so the calls before
 * a Step count as having happened within one frame.
 */
#include "engine/input/input.h"

#include "support/engine_test.h"

namespace Quarn {
namespace {

using InputTest = EngineTest;
using enum TouchPhase;

TEST_F(InputTest, TouchesQuickerThanAFrameAreSpreadOverFrames) {
    // A move without a touch that began is dropped.
    Input::FeedTouch(0, Moved, {1, 1});
    Input::FeedTouch(0, Began, {10, 10});
    Input::FeedTouch(0, Moved, {20, 10});
    Input::FeedTouch(0, Ended, {50, 10});
    Input::FeedTouch(0, Began, {70, 70});

    // A touch needs one frame to begin and another to end, so the second contact waits for the
    // third frame. The move to 20 is folded into the end: 50 - 10 gives a delta of 40.
    const Touch expected[] = {
        {0, Began, {10, 10}}, {0, Ended, {50, 10}, {40, 0}}, {0, Began, {70, 70}}, {0, Stationary, {70, 70}}};
    for (const Touch& touch : expected) {
        Step();
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::Touches()[0].phase, touch.phase);
        EXPECT_EQ(Input::Touches()[0].position, touch.position);
        EXPECT_EQ(Input::Touches()[0].delta, touch.delta);
    }
}

TEST_F(InputTest, KeysGiveOneGestureAFrameAndNoTouch) {
    Input::FeedKey(Key::A, true);
    // The repeated press adds no second swipe; Space comes out in the next frame.
    Input::FeedKey(Key::A, true);
    Input::FeedKey(Key::Space, true);
    Input::FeedKey(Key::Escape, true);
    Input::FeedKey(Key::Escape, false);
    Step();
    EXPECT_EQ(Input::Gesture(), KeyGesture::SwipeLeft);
    EXPECT_TRUE(Input::BackPressed());
    EXPECT_EQ(Input::TouchCount(), 0);
    Step();
    EXPECT_EQ(Input::Gesture(), KeyGesture::DoubleTap);
    EXPECT_FALSE(Input::BackPressed());
    Step();
    EXPECT_EQ(Input::Gesture(), KeyGesture::None);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
    Input::FeedTouch(0, Began, {10, 10});
    Input::FeedTouch(1, Began, {20, 20});
    Input::FeedKey(Key::Up, true);
    Step();
    Input::FeedReleaseAll();
    // This late end must not replace the cancellation, which is reported for one frame before the
    // touches vanish.
    Input::FeedTouch(0, Ended, {10, 10});
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    for (const Touch& touch : Input::Touches()) EXPECT_EQ(touch.phase, Canceled);
    EXPECT_FALSE(Input::KeyHeld(Key::Up));
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

}  // namespace
}  // namespace Quarn
