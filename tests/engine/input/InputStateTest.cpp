/*
 * Calls InputState directly, without a loop or an event source, to pin down its rules for touches,
 * pointer and keys. BeginFrame opens each frame: it ages the phases, drops touches that ended in
 * the frame before and clears the pressed and released edges, and the calls after it belong to the
 * new frame.
 */
#include "engine/input/InputState.h"

#include <gtest/gtest.h>

namespace {

using Engine::InputState;
using Engine::KeyCode;
using Engine::TouchPhase;

TEST(InputState, MoveToTheSamePlaceStaysStationary) {
  InputState s;
  s.BeginFrame();
  s.TouchDown(7, {1, 1});
  s.BeginFrame();
  s.TouchMove(7, {1, 1});
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Stationary);
  s.TouchMove(7, {2, 1});
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Moved);
}

TEST(InputState, FingerIdsAreSmallAndReusedOnlyAfterTheTouchLeaves) {
  InputState s;
  s.BeginFrame();
  s.TouchDown(1000, {0, 0});
  s.TouchDown(-5, {0, 0});
  EXPECT_EQ(s.touch(0).fingerId, 0);
  EXPECT_EQ(s.touch(1).fingerId, 1);
  s.BeginFrame();
  s.TouchUp(1000, {0, 0});
  s.TouchDown(42, {0, 0});  // id 0 is still listed (Ended) this frame
  EXPECT_EQ(s.touch(2).fingerId, 2);
  s.BeginFrame();
  s.TouchDown(43, {0, 0});
  // The touch of finger 1000 has left the list, which now holds ids 1, 2 and 0: the lowest free id
  // is taken again, while the new touch goes to the end. Index and fingerId therefore differ.
  EXPECT_EQ(s.touch(2).fingerId, 0);
}

TEST(InputState, UnknownFingersAndRepeatedDownsChangeNothing) {
  InputState s;
  s.BeginFrame();
  s.TouchMove(1, {1, 1});
  s.TouchUp(1, {1, 1});
  s.TouchCancel(1);
  EXPECT_EQ(s.touchCount(), 0);
  s.TouchDown(1, {1, 1});
  // A second down for a finger that is already down neither adds a touch nor restarts the first.
  s.TouchDown(1, {2, 2});
  EXPECT_EQ(s.touchCount(), 1);
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Began);
}

TEST(InputState, ReleaseAllCancelsTouchesAndReleasesEverything) {
  InputState s;
  s.BeginFrame();
  s.TouchDown(1, {1, 1});
  s.PointerDown({1, 1});
  s.KeyDown(KeyCode::Q);
  // Moves past the frame of the presses, so that the edges checked below come from ReleaseAll
  // alone.
  s.BeginFrame();
  s.ReleaseAll();
  EXPECT_EQ(s.touch(0).phase, TouchPhase::Cancelled);
  EXPECT_FALSE(s.pointerHeld());
  EXPECT_TRUE(s.pointerReleased());
  EXPECT_FALSE(s.keyHeld(KeyCode::Q));
  EXPECT_TRUE(s.keyReleased(KeyCode::Q));
  s.BeginFrame();
  EXPECT_EQ(s.touchCount(), 0);
  EXPECT_FALSE(s.keyReleased(KeyCode::Q));
}

TEST(InputState, KeyPressedAndReleasedInOneFrameShowsBothEdges) {
  InputState s;
  s.BeginFrame();
  s.KeyDown(KeyCode::U);
  s.KeyUp(KeyCode::U);
  EXPECT_TRUE(s.keyPressed(KeyCode::U));
  EXPECT_TRUE(s.keyReleased(KeyCode::U));
  EXPECT_FALSE(s.keyHeld(KeyCode::U));
}

}  // namespace
