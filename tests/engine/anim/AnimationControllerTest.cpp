/*
 * Plays small state machines for a counted number of frames and checks the state, its time, the
 * animated fields and the events fired. A test fills the machine through the fixture, calls Make,
 * then alternates between setting parameters and running frames. The entry state advances from the
 * first frame, so three frames give 0.3 s, while a state reached by a transition starts at 0 on
 * the frame that enters it. Most of the expected numbers follow from that difference. Rebind
 * starts the controller afresh where one test runs several cases.
 */
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimFixture.h"

namespace Airturn::Test {
namespace {

using namespace Engine;
using K = AnimationParameterKind;
using M = AnimationConditionMode;

// With the defaults, When("T") asks for a set trigger or a true bool; the threshold matters only
// to the comparing modes.
AnimationCondition When(const std::string& parameter, M mode = M::If, float threshold = 0) {
  return {parameter, mode, threshold};
}

using AnimControllerTest = AnimFixture;

TEST_F(AnimControllerTest, ParametersChooseTheTransition) {
  Param("T", K::Trigger);
  Param("B", K::Bool);
  Param("F", K::Float);
  Param("I", K::Int);
  for (const char* s : {"Idle", "OnT", "OnB", "OnF", "OnLow", "OnI", "NotI"}) State(s);
  Go("Idle", "OnT", {When("T")});
  Go("Idle", "OnB", {When("B")});
  Go("Idle", "OnF", {When("F", M::Greater, 0.5f)});
  Go("Idle", "OnLow", {When("F", M::Less, -1)});
  Go("Idle", "OnI", {When("I", M::Equals, 3)});
  // Both conditions must hold. An integer of 2 passes; the default 0 fails the first and 4 fails
  // the second.
  Go("Idle", "NotI", {When("I", M::NotEqual, 0), When("I", M::Less, 3)});
  Make();
  struct Case {
    const char* what;
    std::function<void(AnimationController&)> set;
    const char* state;
  };
  // 0.5 against Greater 0.5 stays in "Idle", so the comparison is strict.
  const Case cases[] = {
      {"nothing set", [](auto&) {}, "Idle"},
      {"trigger", [](auto& a) { a.SetTrigger("T"); }, "OnT"},
      {"bool true", [](auto& a) { a.SetBool("B", true); }, "OnB"},
      {"float at the threshold", [](auto& a) { a.SetFloat("F", 0.5f); }, "Idle"},
      {"float above it", [](auto& a) { a.SetFloat("F", 0.51f); }, "OnF"},
      {"float below -1", [](auto& a) { a.SetFloat("F", -1.01f); }, "OnLow"},
      {"integer equal", [](auto& a) { a.SetInteger("I", 3); }, "OnI"},
      {"integer other, below 3", [](auto& a) { a.SetInteger("I", 2); }, "NotI"},
      {"integer other, above 3", [](auto& a) { a.SetInteger("I", 4); }, "Idle"},
  };
  for (const Case& c : cases) {
    // Puts the controller back in "Idle" with default parameters. Without it, the "B" set in one
    // case would still be true in the next.
    anim->Rebind();
    c.set(*anim);
    Frames(1);
    EXPECT_EQ(anim->currentState(), c.state) << c.what;
  }
}

TEST_F(AnimControllerTest, ABoolHoldsBothWays) {
  Param("B", K::Bool);
  State("Off");
  State("On");
  Go("Off", "On", {When("B")});
  Go("On", "Off", {When("B", M::IfNot)});
  Make();
  anim->SetBool("B", true);
  // More than one frame, to show that "On" does not fall back while "B" stays true.
  Frames(3);
  EXPECT_EQ(anim->currentState(), "On");
  EXPECT_TRUE(anim->GetBool("B"));  // a bool is not consumed
  anim->SetBool("B", false);
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Off");
}

TEST_F(AnimControllerTest, ATriggerIsConsumedOnceAndWaitsUntilThen) {
  Param("T", K::Trigger);
  Param("Ready", K::Bool);
  State("A");
  State("B");
  State("C");
  // A trigger is used up only when the whole transition fires, so a failed second condition must
  // leave "T" set.
  Go("A", "B", {When("T"), When("Ready")});
  Go("B", "C", {When("T")});
  Make();
  const int32_t t = AnimationController::StringToHash("T");
  anim->SetTrigger(t);
  Frames(3);  // "Ready" is false: the trigger waits
  EXPECT_EQ(anim->currentState(), "A");
  EXPECT_TRUE(anim->IsTriggerSet(t));
  anim->SetBool("Ready", true);
  Frames(2);  // consumed by A -> B, so B -> C does not follow
  EXPECT_EQ(anim->currentState(), "B");
  EXPECT_FALSE(anim->IsTriggerSet(t));

  // Set and reset between two frames, the trigger is never seen, and B -> C stays untaken.
  anim->SetTrigger(t);
  anim->ResetTrigger(t);
  Frames(1);
  EXPECT_EQ(anim->currentState(), "B");
}

TEST_F(AnimControllerTest, ExitTimeEndsAStateAtItsMoment) {
  Param("B", K::Bool);
  AnimationClip& clip = Clip(1);
  State("Once", &clip);
  State("Spin", &clip, true);
  State("After");
  Go("Once", "Spin").hasExitTime = true;
  // 0.95 lies between the frames at 0.9 and 1.0, so rounding in the summed time cannot move the
  // exit to another frame.
  machine->transitions.back().exitTime = 0.95f;
  // With both an exit time and a condition, the condition has to hold on the frame that passes the
  // moment; being past it is not enough.
  auto& out = Go("Spin", "After", {When("B")});
  out.hasExitTime = true;
  out.exitTime = 0.5f;
  Make();
  Frames(9);  // 0.9 of the clip
  EXPECT_EQ(anim->currentState(), "Once");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Spin");
  Frames(6);  // 0.6 into the looping state: the exit moment has gone by without "B"
  anim->SetBool("B", true);
  Frames(8);  // 1.4
  EXPECT_EQ(anim->currentState(), "Spin");
  Frames(1);  // 1.5: the moment comes round again on the second pass
  EXPECT_EQ(anim->currentState(), "After");
}

TEST_F(AnimControllerTest, AnyStateTransitionsComeFirstAndMayRestartTheirState) {
  Param("Hit", K::Trigger);
  Param("Again", K::Trigger);
  State("Idle");
  State("Other");
  State("Hurt");
  // Added before the "*" transition on the same trigger, yet "Hurt" must win, so order in the list
  // does not decide between the two.
  Go("Idle", "Other", {When("Hit")});
  Go("*", "Hurt", {When("Hit")});
  Go("*", "Idle", {When("Again")}).canTransitionToSelf = false;
  Make();
  anim->SetTrigger("Hit");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Hurt");
  // "Hurt" was entered at 0 on the frame before, so four more give 0.4.
  Frames(4);
  EXPECT_NEAR(anim->stateTime(), 0.4, 1e-5);
  anim->SetTrigger("Hit");
  Frames(1);  // restarted
  EXPECT_EQ(anim->currentState(), "Hurt");
  EXPECT_DOUBLE_EQ(anim->stateTime(), 0);

  anim->SetTrigger("Again");
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->SetTrigger("Again");
  Frames(3);  // may not restart Idle: the trigger stays set
  // Three frames after entering "Idle" the time is 0.3. A restart on any of them would have left
  // at most 0.2.
  EXPECT_GT(anim->stateTime(), 0.25);
  EXPECT_TRUE(anim->IsTriggerSet(AnimationController::StringToHash("Again")));
}

TEST_F(AnimControllerTest, AFloatParameterScalesTheStateSpeed) {
  Param("PedalSpeed", K::Float);
  AnimationState& pedal = State("Pedal", &Clip(1), true);
  // The state's own speed and the parameter multiply: 2 * 0.5 over ten frames of 0.1 s gives 1.0.
  pedal.speed = 2;
  pedal.speedParameter = "PedalSpeed";
  Make();
  struct Case {
    float pedalSpeed;
    double after10Frames;
  };
  // With a parameter of 1 the time reaches 2.0 on a looping clip of 1 s, so stateTime counts on
  // across passes. A negative product holds the state at 0 instead of playing it backwards.
  for (const Case c : {Case{0.5f, 1.0}, Case{1, 2.0}, Case{0, 0.0}, Case{-1, 0.0}}) {
    anim->Rebind();
    anim->SetFloat("PedalSpeed", c.pedalSpeed);
    Frames(10);
    EXPECT_NEAR(anim->stateTime(), c.after10Frames, 1e-5) << c.pedalSpeed;
  }
}

TEST_F(AnimControllerTest, CurvesWriteTheirPropertiesOfEveryKind) {
  // Paths without a name before the colon mean the rig itself, and "Arm:" means its child. The
  // curves cover floats, vector parts, rotation, an integer and bools, including the active and
  // enabled switches.
  AnimationClip& clip =
      Clip(1, {Line(":AnimProbe.alpha", 0, 1, 1), Line("Arm:AnimProbe.offset.y", 0, 1, 2),
               Line(":Transform.localPosition.x", 0, 1, 10),
               Line(":Transform.localEulerAngles.y", 0, 1, 90),
               Line("Arm:SceneObject.active", 1, 1, 0), Line(":AnimProbe.level", 0, 1, 4),
               Line(":AnimProbe.lit", 0, 1, 1), Line("Arm:AnimProbe.enabled", 1, 1, 0)});
  State("Play", &clip);
  Make();
  Frames(3);
  EXPECT_FLOAT_EQ(probe->alpha, 0.3f);
  EXPECT_FLOAT_EQ(arm->offset.y, 0.6f);
  EXPECT_NEAR(rig->transform().localPosition().x, 3, 1e-4);
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(rig->transform().localRotation())).y, 27, 1e-3);
  // The falling curves stand at 0.7 here, which still counts as true, while "lit" at 0.3 counts as
  // false.
  EXPECT_TRUE(arm->sceneObject().activeSelf());
  EXPECT_TRUE(arm->enabled());
  EXPECT_EQ(probe->level, 1);  // 1.2, rounded
  EXPECT_FALSE(probe->lit);
  // At 0.7 s the falling curves are at 0.3 and "lit" at 0.7, so all three bools have flipped;
  // level is 2.8, rounded to 3.
  Frames(4);
  EXPECT_FALSE(arm->sceneObject().activeSelf());
  EXPECT_FALSE(arm->enabled());
  EXPECT_EQ(probe->level, 3);
  EXPECT_TRUE(probe->lit);
  Frames(10);  // held at the end of the clip
  EXPECT_FLOAT_EQ(probe->alpha, 1);
}

TEST_F(AnimControllerTest, ATransitionBlendsFromThePoseItLeaves) {
  Param("Go", K::Trigger);
  // Both curves are constant, 0 and 1, so alpha reads directly as the weight of the blend.
  State("Low", &Clip(1, {Line(":AnimProbe.alpha", 0, 1, 0)}));
  State("High", &Clip(1, {Line(":AnimProbe.alpha", 1, 1, 1)}));
  Go("Low", "High", {When("Go")}).duration = 1;
  Make();
  Frames(2);
  anim->SetTrigger("Go");
  // The frame that takes the transition has weight 0, so alpha is still that of "Low". Five frames
  // later the weight is 0.5, and after ten the blend is over.
  Frames(1);
  EXPECT_TRUE(anim->inTransition());
  EXPECT_FLOAT_EQ(probe->alpha, 0);
  Frames(5);
  EXPECT_NEAR(probe->alpha, 0.5f, 1e-5);
  Frames(5);
  EXPECT_FALSE(anim->inTransition());
  EXPECT_FLOAT_EQ(probe->alpha, 1);
}

TEST_F(AnimControllerTest, ClipEventsFireOncePerPassWhateverTheFrameLength) {
  ClipEvent note = Call(0, "Note");
  note.argument = ArgumentMode::Int;
  note.intValue = 7;
  // The events are listed out of time order on purpose of the check: the one at 0.5 comes before
  // the one at 0.
  AnimationClip& clip = Clip(1, {}, {Call(0.5f, "Hit"), note});
  State("Loop", &clip, true);
  State("Once", &clip);
  machine->entryState = "Loop";
  Make();
  Frames(25);  // to 2.5: events at 0, 0.5, 1, 1.5, 2, 2.5
  EXPECT_EQ(probe->hits, 3);
  EXPECT_EQ(probe->notes, (std::vector<int64_t>{7, 7, 7}));

  // The cast holds because the fixture builds its loop with a ManualClock.
  auto& clock = static_cast<ManualClock&>(loop.clock());
  for (const char* state : {"Loop", "Once"}) {
    machine->entryState = state;
    // Rebind restarts in the entry state just chosen. The counts are cleared after it, so the note
    // at time 0 has to come from the frame that follows.
    anim->Rebind();
    probe->hits = 0;
    probe->notes.clear();
    // The single step from 0 to 2.5 crosses three passes of the loop, giving 3 hits and 3 notes,
    // but only one pass of "Once".
    clock.SetFrameSeconds(2.5);  // one frame spans what took 25
    Frames(1);
    const bool loops = std::string(state) == "Loop";
    EXPECT_EQ(probe->hits, loops ? 3 : 1) << state;
    EXPECT_EQ(probe->notes.size(), loops ? 3u : 1u) << state;
    // Back to short frames, to show that the long one left no event to fire late or twice.
    clock.SetFrameSeconds(kFrame);
    Frames(3);  // 2.8 (the loop's next event is at 3)
    EXPECT_EQ(probe->hits, loops ? 3 : 1) << state;
  }
}

TEST_F(AnimControllerTest, AnEventAtTheClipsEndFiresOnce) {
  State("Hide", &Clip(1, {}, {Call(1, "Hit")}));
  Make();
  Frames(9);
  EXPECT_EQ(probe->hits, 0);
  Frames(1);
  EXPECT_EQ(probe->hits, 1);
  // The clip is held at its end, where the event lies, and must not fire again.
  Frames(20);
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(AnimControllerTest, InactiveObjectPausesDisabledControllerStops) {
  // Alpha rises from 0 to 1 over 2 s, so it is always half the state time.
  State("Fade", &Clip(2, {Line(":AnimProbe.alpha", 0, 2, 1)}, {Call(1, "Off")}));
  Make();
  Frames(5);
  rig->SetActive(false);
  Frames(5);
  rig->SetActive(true);
  // Five frames before the pause and one after it make 0.6; switching the object back on resumes
  // the state rather than restarting it.
  Frames(1);
  EXPECT_NEAR(anim->stateTime(), 0.6, 1e-5);

  anim->SetEnabled(false);
  Frames(5);
  EXPECT_NEAR(anim->stateTime(), 0.6, 1e-5);
  EXPECT_NEAR(probe->alpha, 0.3f, 1e-5);  // the pose stays where it stopped
  anim->SetEnabled(true);
  // Off deactivates the rig from inside the controller's own update, and the time must still read
  // 1.0 afterwards.
  Frames(4);  // the event at 1 s switches the controller's own object off, pausing it
  EXPECT_FALSE(rig->activeSelf());
  EXPECT_NEAR(anim->stateTime(), 1.0, 1e-5);
}

TEST_F(AnimControllerTest, UnscaledTimeRunsAtTimeScaleZero) {
  State("Count", &Clip(1));
  Make();
  Time::SetTimeScale(0);
  for (const bool unscaled : {false, true}) {
    anim->Rebind();
    anim->unscaledTime = unscaled;
    Frames(5);
    EXPECT_NEAR(anim->stateTime(), unscaled ? 0.5 : 0.0, 1e-5) << unscaled;
  }
  // The time scale is global, so it is put back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(AnimControllerTest, ParametersAreListedAndCheckedByKind) {
  Param("Show", K::Trigger);
  Param("Visible", K::Bool);
  Param("Speed", K::Float);
  Param("Count", K::Int);
  machine->parameters[3].defaultInt = 4;
  State("Idle");
  Make();
  ASSERT_EQ(anim->parameterCount(), 4u);
  EXPECT_EQ(anim->parameter(0).name, "Show");
  EXPECT_EQ(anim->parameter(2).kind, K::Float);
  EXPECT_EQ(anim->parameter(1).hash, AnimationController::StringToHash("Visible"));
  EXPECT_NE(AnimationController::StringToHash("Show"), AnimationController::StringToHash("Hide"));
  EXPECT_EQ(anim->GetInteger("Count"), 4);

  // A wrong kind or an unknown name returns false, changes nothing and logs one warning, hence the
  // two counted below.
  EXPECT_FALSE(anim->SetTrigger("Visible"));  // a bool, not a trigger
  EXPECT_FALSE(anim->GetBool("Visible"));
  EXPECT_FALSE(anim->SetFloat("Missing", 1));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(AnimControllerTest, ParametersCanBeSetBeforeTheControllerWakes) {
  Param("Show", K::Trigger);
  State("Hidden");
  State("Shown");
  Go("Hidden", "Shown", {When("Show")});
  SceneObject& parent = SceneObject::Create("canvas");
  parent.SetActive(false);
  Make();
  // Under the inactive canvas the rig is inactive too. The trigger set now must survive until the
  // canvas is switched on, when the first frame takes it to "Shown".
  rig->SetParent(Ref(parent));
  EXPECT_TRUE(anim->SetTrigger("Show"));
  parent.SetActive(true);
  Frames(1);
  EXPECT_EQ(anim->currentState(), "Shown");
}

TEST_F(AnimControllerTest, TheLoopRunsTheControllersOfItsOwnSystem) {
  State("Idle", &Clip(1));
  Make();
  auto* system = loop.FindSystem<AnimationSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->size(), 1u);
  rig->SetActive(false);
  // The system lists active controllers only, so switching the rig off removes its entry at once,
  // without a frame in between.
  EXPECT_EQ(system->size(), 0u);
  rig->SetActive(true);
  // From here on rig, probe, arm and anim point to destroyed objects; the last frame only shows
  // that the loop runs on without them.
  DestroyImmediate(*rig);
  EXPECT_EQ(system->size(), 0u);
  Frames(1);
}

TEST_F(AnimControllerTest, AnUnresolvedPathIsLoggedAndItsCurveSkipped) {
  State("Play",
        &Clip(1, {Line("Leg:AnimProbe.alpha", 0, 1, 1), Line(":AnimProbe.alpha", 0, 1, 1),
                  Line(":AnimProbe.nothing", 0, 1, 1), Line(":AnimProbe.offset.q", 0, 1, 1)}));
  Make();
  // Paths are resolved while Make wakes the rig, so the messages are there before any frame, one
  // for each bad curve.
  EXPECT_EQ(log.CountContaining("\"rig\" has no child \"Leg\""), 1u);
  EXPECT_EQ(log.CountContaining("AnimProbe has no field \"nothing\""), 1u);
  EXPECT_EQ(log.CountContaining("\"offset\" is animated one part at a time"), 1u);
  // The good curve sits between the bad ones and still plays: 0.5 after five frames.
  Frames(5);
  EXPECT_FLOAT_EQ(probe->alpha, 0.5f);
}

}  // namespace
}  // namespace Airturn::Test
