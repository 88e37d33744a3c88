/*
 * Plays timed touches and keys through the input system and checks what game code would see frame
 * by frame. The fixture gives a scripted source to an input system inside a loop. A test queues
 * events, runs frames, then reads the recorder's line of phases per frame or asks Input directly.
 * Event times are multiples of F, so the factor tells which frame delivers the event. The closing
 * case runs without a loop and checks the answers Input gives from a cleared state.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputRecorder.h"

namespace {

using Airturn::Test::InputRecorder;
using Engine::Input;
using Engine::KeyCode;

// Frames last 1/60 s, so frame k (counted from 1) runs at unscaled time k/60.
constexpr double F = 1.0 / 60.0;

class ScriptedInputTest : public testing::Test {
 protected:
  ScriptedInputTest() {
    auto source = std::make_unique<Engine::ScriptedInput>();
    // Taken before the move below leaves source null. From then on the loop owns the object
    // through its input system, so script must not outlive the loop.
    script = source.get();
    loop.AddSystem(std::make_unique<Engine::InputSystem>(std::move(source)));
    recorder = &Engine::SceneObject::Create("recorder").AddComponent<InputRecorder>();
  }

  Engine::Loop loop;
  Engine::ScriptedInput* script;
  InputRecorder* recorder;
};

TEST_F(ScriptedInputTest, HeldTouchGoesThroughEveryPhaseOnce) {
  // The down lands in frame 2, the move in 4 and the up in 6. Frames 3 and 5 bring no event and
  // read Stationary, and by frame 7 the ended touch is gone.
  script->Down(2 * F, {100, 200}).Move(4 * F, {110, 200}).Up(6 * F);
  loop.RunFrames(7);
  EXPECT_EQ(recorder->frames, (std::vector<std::string>{"-", "Began", "Stationary", "Moved",
                                                        "Stationary", "Ended", "-"}));
  EXPECT_EQ(script->pending(), 0u);
}

TEST_F(ScriptedInputTest, TouchPositionAndPointerFollowTheFirstFinger) {
  script->Down(F, {10, 20}).Move(2 * F, {30, 40}).Up(3 * F);
  loop.RunFrame();
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 20));
  EXPECT_TRUE(Input::GetPointerButtonDown());
  EXPECT_TRUE(Input::GetPointerButton());
  loop.RunFrame();
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, 40));
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(30, 40));
  EXPECT_FALSE(Input::GetPointerButtonDown());
  loop.RunFrame();
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(30, 40)) << "lifts where it last was";
  EXPECT_TRUE(Input::GetPointerButtonUp());
  EXPECT_FALSE(Input::GetPointerButton());
}

TEST_F(ScriptedInputTest, TapWithinOneFrameIsStillSeenAsBeganThenEnded) {
  // Both events are due in frame 1, yet the end shows up in frame 2, so code that looks once a
  // frame cannot miss the tap.
  script->Down(F, {5, 5}).Up(F);
  loop.RunFrames(3);
  EXPECT_EQ(recorder->frames, (std::vector<std::string>{"Began", "Ended", "-"}));
}

TEST_F(ScriptedInputTest, SecondFingerKeepsTheFirstAtIndexZero) {
  // Finger 0 ends in frame 3 and is still listed first there. From frame 4 finger 1 has moved down
  // to index 0, so an index does not identify a finger, but fingerId does.
  script->Down(F, {1, 1}, 0).Down(2 * F, {2, 2}, 1).Up(3 * F, 0).Up(5 * F, 1);
  loop.RunFrames(5);
  EXPECT_EQ(recorder->frames,
            (std::vector<std::string>{"Began", "Stationary,Began", "Ended,Stationary", "Stationary",
                                      "Ended"}));
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
}

TEST_F(ScriptedInputTest, CancelledTouchIsListedForOneFrame) {
  script->Down(F, {1, 1}).Cancel(3 * F);
  loop.RunFrames(4);
  EXPECT_EQ(recorder->frames, (std::vector<std::string>{"Began", "Stationary", "Cancelled", "-"}));
}

TEST_F(ScriptedInputTest, KeyEdgesLastOneFrame) {
  // Down in frame 1 and up in frame 3: the key counts as held in frames 1 and 2, and no longer in
  // the frame that reports its release.
  script->KeyDown(F, KeyCode::Escape).KeyUp(3 * F, KeyCode::Escape);
  std::vector<std::tuple<bool, bool, bool>> seen;
  for (int i = 0; i < 4; ++i) {
    loop.RunFrame();
    seen.emplace_back(Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                      Input::GetKeyUp(KeyCode::Escape));
  }
  using S = std::tuple<bool, bool, bool>;
  EXPECT_EQ(seen, (std::vector<S>{S{true, true, false}, S{false, true, false},
                                  S{false, false, true}, S{false, false, false}}));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::R)) << "other keys untouched";
}

TEST_F(ScriptedInputTest, EventsAddedLateOrOutOfOrderAreDeliveredInTimeOrder) {
  loop.RunFrames(2);
  script->Up(5 * F).Down(F, {3, 3});  // the down is already due: next frame
  loop.RunFrame();
  EXPECT_EQ(recorder->frames.back(), "Began");
  EXPECT_EQ(script->pending(), 1u);
  // Frame 3 delivered the overdue down. The up at 5 * F needs frames 4 and 5.
  loop.RunFrames(2);
  EXPECT_EQ(recorder->frames.back(), "Ended");
}

TEST(InputWithoutSystem, AnswersNothing) {
  // This state is static and may still hold what an earlier test in the same process left.
  Engine::Input::state().Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  const Engine::Touch none = Input::GetTouch(0);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_EQ(none.phase, Engine::TouchPhase::Cancelled);
  EXPECT_FALSE(Input::GetPointerButton());
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

}  // namespace
