/*
 * Steps a finite state machine and compares the order of its callbacks with a text trace. SetState
 * leaves the current state and enters the new one; Update runs the current state's update and then
 * checks its timed move. Time in a state comes from the engine's scaled clock, so frames must run
 * for it to grow, while callbacks such as update wait for an explicit fsm.Update().
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "toolkit/fsm/FiniteStateMachine.h"

namespace Toolkit::FSM {
namespace {

// Adds nothing to the base, which takes the state type itself as its template argument.
struct TestState final : StateBase<TestState> {};

using Machine = FiniteStateMachine<TestState>;

// Three states that record their callbacks as "+A" (enter), "A" (update) and "-A" (leave).
class FiniteStateMachineTest : public ::testing::Test {
 protected:
  FiniteStateMachineTest() {
    for (auto [state, name] : {std::pair{&a, "A"}, std::pair{&b, "B"}, std::pair{&c, "C"}}) {
      // The name is copied into the closure because the loop variable is gone by the time the
      // callback runs.
      state->startAction = [this, n = std::string(name)] { trace += "+" + n + " "; };
      state->updateAction = [this, n = std::string(name)] { trace += n + " "; };
      state->leaveAction = [this, n = std::string(name)] { trace += "-" + n + " "; };
    }
  }

  // Frames of 0.5 s keep the clock exact.
  Engine::Loop loop{std::make_unique<Engine::ManualClock>(0.5)};
  Machine fsm;
  TestState a, b, c;
  std::string trace;
};

TEST_F(FiniteStateMachineTest, SettingStatesLeavesThenEnters) {
  fsm.SetState(&a);
  fsm.SetState(&b);
  EXPECT_EQ(fsm.CurrentState(), &b);
  EXPECT_EQ(trace, "+A -A +B ");
}

TEST_F(FiniteStateMachineTest, SettingTheCurrentStateReentersItAndRestartsItsTime) {
  fsm.SetState(&a);
  loop.RunFrames(3);
  // Three frames of 0.5 s. The trace has no "A" because frames alone do not update the machine.
  EXPECT_EQ(fsm.GetCurrentStateDuration(), 1.5f);
  fsm.SetState(&a);
  EXPECT_EQ(trace, "+A -A +A ");
  EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
}

TEST_F(FiniteStateMachineTest, NoneAndEmptyMachinesDoNothing) {
  fsm.Update();
  fsm.SetState(nullptr);
  EXPECT_EQ(fsm.CurrentState(), nullptr);
  fsm.SetState(&a);
  fsm.SetState(nullptr);
  // Setting null is ignored rather than treated as leaving: A stays current and its leave callback
  // does not run.
  EXPECT_EQ(fsm.CurrentState(), &a);
  EXPECT_EQ(trace, "+A ");
}

TEST_F(FiniteStateMachineTest, MissingCallbacksAreSkipped) {
  TestState bare;
  fsm.SetState(&bare);
  fsm.Update();
  fsm.SetState(&a);
  EXPECT_EQ(trace, "+A ");
}

TEST_F(FiniteStateMachineTest, NestedChangeInAStartCallback) {
  a.startAction = [this] {
    trace += "+A ";
    fsm.SetState(&b);
  };
  b.startAction = [this] {
    trace += "+B ";
    fsm.SetState(&c);
  };
  fsm.SetState(&a);
  // A's and B's start callbacks each change the state before returning, so the outer SetState
  // calls finish last. They must not put their own state back over C.
  EXPECT_EQ(fsm.CurrentState(), &c);
  EXPECT_EQ(trace, "+A -A +B -B +C ");
}

TEST_F(FiniteStateMachineTest, UpdateCallbackMayChangeTheState) {
  // A's move to C is due at once, so checking it for the state that was current before the update
  // would end in C.
  a.SetAutoTransition(&c, 0);
  a.updateAction = [this] { fsm.SetState(&b); };
  fsm.SetState(&a);
  fsm.Update();
  // The timed move is read from the state current after the update: B has none.
  EXPECT_EQ(fsm.CurrentState(), &b);
  EXPECT_EQ(trace, "+A -A +B ");
}

TEST_F(FiniteStateMachineTest, TimedMoveWithZeroDurationFiresOnTheFirstTick) {
  a.SetAutoTransition(&b, 0);
  EXPECT_EQ(a.NextState(), &b);
  fsm.SetState(&a);
  fsm.Update();
  EXPECT_EQ(fsm.CurrentState(), &b);
  // The update runs before the timed move, so even a zero-duration state is updated once.
  EXPECT_EQ(trace, "+A A -A +B ");
}

TEST_F(FiniteStateMachineTest, TimedMoveFiresOnTheFirstTickAtItsDuration) {
  a.SetAutoTransition(&b, 2);
  EXPECT_EQ(a.MaxDuration(), 2.0f);
  fsm.SetState(&a);
  for (int frame = 1; frame <= 3; ++frame) {  // 0.5 .. 1.5 s
    loop.RunFrame();
    fsm.Update();
    // At 1.5 s the limit of 2 is not reached; at exactly 2.0 s the move fires, so reaching the
    // duration is enough.
    ASSERT_EQ(fsm.CurrentState(), &a) << Engine::Time::time();
  }
  loop.RunFrame();  // 2.0 s
  fsm.Update();
  EXPECT_EQ(fsm.CurrentState(), &b);
  EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
}

TEST_F(FiniteStateMachineTest, DurationFollowsTheScaledClock) {
  fsm.SetState(&a);
  Engine::Time::SetTimeScale(0);
  loop.RunFrames(4);
  // Four frames at scale 0 add nothing; the two after it add 2 × 0.5 = 1 s.
  EXPECT_EQ(fsm.GetCurrentStateDuration(), 0.0f);
  Engine::Time::SetTimeScale(1);
  loop.RunFrames(2);
  EXPECT_EQ(fsm.GetCurrentStateDuration(), 1.0f);
}

}  // namespace
}  // namespace Toolkit::FSM
