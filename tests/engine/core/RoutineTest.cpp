// Timed routines: their waits, scaled and real time, nesting, and every way they end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

namespace Airturn::Test {
namespace {

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The token lives in the coroutine's frame, so FrameToken::alive drops only when that frame is
// freed, whether the routine finished or was stopped.
template <class Wait>
Routine After(Probe& p, Wait wait, std::string what) {
  FrameToken token;
  co_await wait;
  p.Note(what);
}

// With `waits` false it runs from begin to end without suspending once.
Routine Child(Probe& p, bool waits) {
  FrameToken token;
  p.Note("child.begin");
  if (waits) {
    co_await NextFrame{};
    p.Note("child.mid");
    co_await EndOfFrame{};
  }
  p.Note("child.end");
}

Routine Parent(Probe& p, bool childWaits) {
  FrameToken token;
  p.Note("parent.begin");
  co_await Child(p, childWaits);
  p.Note("parent.after");
  // Far longer than any test runs, so the parent stays suspended, and its token counted, until
  // something stops it.
  co_await Seconds{1000};
}

class RoutineTest : public LoopTest {
 protected:
  RoutineTest() {
    // The count is static and shared by all tests, so each one starts it from zero.
    FrameToken::alive = 0;
    // The members below are initialised before this body, so the probe's Awake and OnEnable are
    // already logged and are dropped here.
    Take();
  }
  // Runs while the base's loop still exists, so its tear-down cannot help: each test has to finish
  // or stop its own routines.
  ~RoutineTest() override { EXPECT_EQ(RoutineScheduler::Count(), 0u); }

  /// The log entries so far that contain `fragment`.
  static std::vector<std::string> Only(const std::string& fragment) {
    std::vector<std::string> out;
    for (const auto& e : HookLog())
      if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
  }

  SceneObject& object = SceneObject::Create("o");
  Probe& probe = AddProbe(object, "p");
};

TEST_F(RoutineTest, ScaledSecondsFollowTheTimeScale) {
  Time::SetTimeScale(0.5f);  // 0.01 s of scaled time per frame
  // After 9 frames 0.09 s have passed, after 10 frames 0.10 s. The wait of 0.095 s lies between
  // the two, clear of rounding.
  probe.StartRoutine(After(probe, Seconds{0.095f}, "scaled"));
  loop.RunFrames(9);
  EXPECT_THAT(Only("scaled"), IsEmpty());
  loop.RunFrame();
  EXPECT_THAT(Only("scaled"), ElementsAre("p.scaled"));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledTimeOnly) {
  Time::SetTimeScale(0);
  probe.StartRoutine(After(probe, Seconds{0.05f}, "scaled"));
  probe.StartRoutine(After(probe, RealSeconds{0.05f}, "real"));
  // Two frames make 0.04 s of real time, the third 0.06 s, which passes the wait of 0.05 s.
  loop.RunFrames(2);
  EXPECT_THAT(Only("real"), IsEmpty());
  loop.RunFrame();
  EXPECT_THAT(Only("real"), ElementsAre("p.real"));
  loop.RunFrames(100);
  EXPECT_THAT(Only("scaled"), IsEmpty());
  EXPECT_THAT(Only("FixedUpdate"), IsEmpty());
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  // 3 frames and then 100 more, all counted in real time.
  EXPECT_NEAR(Time::unscaledTime(), 103 * 0.02, 1e-9);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);

  Time::SetTimeScale(1);
  // The scaled wait begins from nothing, as no scaled time passed before: 0.04 s after two frames,
  // 0.06 s after the third.
  loop.RunFrames(2);
  EXPECT_THAT(Only("scaled"), IsEmpty());
  loop.RunFrame();
  EXPECT_THAT(Only("scaled"), ElementsAre("p.scaled"));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsEveryRoutineAndFreesItsFrame) {
  SceneObject& child = SceneObject::Create("child", Ref(object));
  Probe& c = AddProbe(child, "c");
  c.StartRoutine(After(c, NextFrame{}, "next"));
  c.StartRoutine(After(c, EndOfFrame{}, "end"));
  c.StartRoutine(After(c, Seconds{0.01f}, "seconds"));
  c.StartRoutine(Parent(c, true));
  // Three single waits, the parent and the child it awaits.
  EXPECT_EQ(FrameToken::alive, 5);  // the parent routine holds its child's frame too
  Take();
  object.SetActive(false);  // an ancestor is enough
  EXPECT_EQ(FrameToken::alive, 0);
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
  // Coming back must not revive the routines that ended.
  object.SetActive(true);
  loop.RunFrames(3);
  for (const char* what : {"next", "end", "seconds", "child.mid"})
    EXPECT_THAT(Only(what), IsEmpty());
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsObjectNeverResumes) {
  auto selfDeactivating = [](Probe& p) -> Routine {
    FrameToken token;
    co_await NextFrame{};
    // The routine is running at this moment, so its frame cannot be freed yet; it goes on to its
    // next wait and is dropped there.
    p.sceneObject().SetActive(false);
    p.Note("still running until it waits");
    co_await NextFrame{};
    p.Note("resumed");
  };
  probe.StartRoutine(selfDeactivating(probe));
  loop.RunFrame();
  EXPECT_EQ(FrameToken::alive, 0);
  object.SetActive(true);
  loop.RunFrames(2);
  EXPECT_THAT(Only("resumed"), IsEmpty());
  EXPECT_THAT(Only("until it waits"), ElementsAre("p.still running until it waits"));
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
  probe.StartRoutine(After(probe, NextFrame{}, "next"));
  // Unlike deactivating the object, disabling the component leaves its routines running.
  probe.SetEnabled(false);
  loop.RunFrame();
  EXPECT_THAT(Only("next"), ElementsAre("p.next"));
}

TEST_F(RoutineTest, DestroyEndsRoutinesWithTheFrameAndDestroyImmediateAtOnce) {
  SceneObject& other = SceneObject::Create("other");
  Probe& q = AddProbe(other, "q");
  probe.StartRoutine(After(probe, Seconds{1000}, "never"));
  q.StartRoutine(Parent(q, true));
  q.action = [](Probe& self, const std::string& hook) {
    if (hook == "Update") Destroy(self.sceneObject());
  };
  DestroyImmediate(object);
  // The first object's routine is gone already; what is left is q's parent and child.
  EXPECT_EQ(FrameToken::alive, 2);
  loop.RunFrame();
  // Deferred: the routines still had their turns this frame, the end-of-frame one included.
  EXPECT_THAT(Only("child.end"), ElementsAre("q.child.end"));
  EXPECT_EQ(FrameToken::alive, 0);
}

TEST_F(RoutineTest, StopRoutineEndsThatRoutineOnly) {
  const uint64_t stopped = probe.StartRoutine(After(probe, NextFrame{}, "stopped"));
  probe.StartRoutine(After(probe, NextFrame{}, "kept"));
  probe.StopRoutine(stopped);
  EXPECT_EQ(FrameToken::alive, 1);
  probe.StopRoutine(stopped);  // again, unknown and "none": ignored
  probe.StopRoutine(987654321);
  probe.StopRoutine(0);
  loop.RunFrame();
  EXPECT_THAT(Only("stopped"), IsEmpty());
  EXPECT_THAT(Only("kept"), ElementsAre("p.kept"));

  probe.StartRoutine(After(probe, NextFrame{}, "a"));
  probe.StartRoutine(After(probe, EndOfFrame{}, "b"));
  probe.StopAllRoutines();
  EXPECT_EQ(FrameToken::alive, 0);
}

TEST_F(RoutineTest, RoutineStoppingItselfRunsOnlyToItsNextWait) {
  // Passed by reference, because StartRoutine returns the id only after the body has run to its
  // first wait. By the time the routine resumes and reads it, the id has been assigned.
  uint64_t id = 0;
  auto selfStopping = [](Probe& p, const uint64_t& self) -> Routine {
    FrameToken token;
    co_await NextFrame{};
    p.StopRoutine(self);
    p.Note("stopped itself");
    co_await NextFrame{};
    p.Note("resumed");
  };
  id = probe.StartRoutine(selfStopping(probe, id));
  loop.RunFrames(3);
  EXPECT_THAT(Only("itself"), ElementsAre("p.stopped itself"));
  EXPECT_THAT(Only("resumed"), IsEmpty());
  EXPECT_EQ(FrameToken::alive, 0);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirst) {
  probe.StartRoutine(Parent(probe, true));
  EXPECT_THAT(Take(), ElementsAre("p.parent.begin", "p.child.begin"));
  loop.RunFrame();
  // Both child entries come in one frame, and the parent goes on in that same frame as soon as the
  // child ends.
  EXPECT_THAT(Only("child."), ElementsAre("p.child.mid", "p.child.end"));
  EXPECT_THAT(Only("parent."), ElementsAre("p.parent.after"));
  EXPECT_EQ(FrameToken::alive, 1);  // the child's frame is gone, the parent waits
  Take();
  probe.StartRoutine(Parent(probe, false));  // a child that never waits
  EXPECT_THAT(Take(),
              ElementsAre("p.parent.begin", "p.child.begin", "p.child.end", "p.parent.after"));
  // Both parents are still in their long wait, and the fixture's destructor expects no routine
  // left.
  probe.StopAllRoutines();
}

TEST_F(RoutineTest, StoppingAParentFreesTheChildItWaitsFor) {
  const uint64_t id = probe.StartRoutine(Parent(probe, true));
  EXPECT_EQ(FrameToken::alive, 2);
  probe.StopRoutine(id);
  EXPECT_EQ(FrameToken::alive, 0);
  loop.RunFrame();
  EXPECT_THAT(Only("child.mid"), IsEmpty());
}

TEST_F(RoutineTest, RoutineEndingAtOnceLeavesNothingBehind) {
  probe.StartRoutine([](Probe& p) -> Routine {
    FrameToken token;
    p.Note("ran");
    // Makes the lambda a coroutine although it never waits; it finishes inside StartRoutine.
    co_return;
  }(probe));
  EXPECT_THAT(Take(), ElementsAre("p.ran"));
  EXPECT_EQ(FrameToken::alive, 0);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnError) {
  LogCapture log;
  probe.StartRoutine([]() -> Routine {
    FrameToken token;
    co_await NextFrame{};
    // Thrown on resuming, inside RunFrame: it must end this routine and be logged, not reach the
    // caller, and unwinding frees the token.
    throw std::runtime_error("boom");
  }());
  loop.RunFrame();
  EXPECT_EQ(log.Count(LogLevel::Error, "Routine ended by an exception: boom"), 1u);
  EXPECT_EQ(FrameToken::alive, 0);
}

}  // namespace
}  // namespace Airturn::Test
