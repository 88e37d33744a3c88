// The frame clock: fixed steps against the accumulator, time scale, clocks and the tick count.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <type_traits>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {

// Keeps what Time reports inside each callback. The starting values are ones the checks reject (-1
// deltas, flags the wrong way round), so a callback that never ran cannot pass for one that did.
class StepCounter final : public Behaviour {
  AIRTURN_OBJECT(StepCounter, Behaviour)

 public:
  int fixedSteps = 0;
  float fixedDelta = -1, frameDelta = -1;
  bool fixedFlagInFixed = false, fixedFlagInUpdate = true;

  void FixedUpdate() override {
    ++fixedSteps;
    fixedDelta = Time::deltaTime();
    fixedFlagInFixed = Time::inFixedStep();
  }
  void Update() override {
    frameDelta = Time::deltaTime();
    fixedFlagInUpdate = Time::inFixedStep();
  }
};

// Takes the loop's side of the same steps: the step length handed to systems, and the share of a
// step passed on once the fixed steps of a frame are done.
class PhysicsStand final : public LoopSystem {
 public:
  int steps = 0;
  float lastStep = 0;
  float alpha = -1;
  void FixedStep(float dt) override {
    ++steps;
    lastStep = dt;
  }
  void AfterFixedSteps(float a) override { alpha = a; }
};

// Members initialise in declaration order, and that order matters: `clock` takes the raw pointer
// before `loop` moves the owner away, and the loop exists before the object and the system are
// made.
struct Rig {
  ManualClock* clock;
  Loop loop;
  StepCounter& counter;
  PhysicsStand& physics;

  explicit Rig(std::unique_ptr<ManualClock> c = std::make_unique<ManualClock>())
      : clock(c.get()),
        loop(std::move(c)),
        counter(SceneObject::Create("o").AddComponent<StepCounter>()),
        physics(static_cast<PhysicsStand&>(loop.AddSystem(std::make_unique<PhysicsStand>()))) {
    // The counts go back to zero after this frame, so the tests see only the frames they ask for.
    loop.RunFrame();  // Start
    counter.fixedSteps = physics.steps = 0;
  }
  int Frame(double seconds) {
    clock->SetFrameSeconds(seconds);
    const int before = counter.fixedSteps;
    loop.RunFrame();
    return counter.fixedSteps - before;
  }
};

// Traced: 0.05 gives 2 steps and leaves 0.01; 0.06 gives 3 and leaves nothing; 0.01 gives none;
// 0.11 gives 5 and leaves 0.01; 0.029 gives 1.
TEST(FixedStep, LongFramesRunSeveralStepsAndShortOnesCarryOver) {
  Rig rig(std::make_unique<ManualClock>(0.0));
  struct Case {
    double frame;
    int steps;
  };
  // Step 0.02 s: the remainder of each frame is carried to the next.
  for (const Case& c :
       {Case{0.05, 2}, Case{0.05, 3}, Case{0.01, 0}, Case{0.1, 5}, Case{0.019, 1}, Case{0.0, 0}}) {
    SCOPED_TRACE(c.frame);
    EXPECT_EQ(rig.Frame(c.frame), c.steps);
  }
  EXPECT_EQ(rig.physics.steps, rig.counter.fixedSteps);
}

// Traced: 0.005 / 0.02 is 0.25, then 0.015 gives 0.75; reaching 0.02 uses up a step and leaves 0;
// 0.03 leaves 0.01, or 0.5, which a frame of no length keeps.
TEST(FixedStep, SystemsGetTheShareOfAStepLeftInTheAccumulator) {
  Rig rig(std::make_unique<ManualClock>(0.0));
  struct Case {
    double frame;
    float alpha;
  };
  // Step 0.02 s.
  for (const Case& c : {Case{0.005, 0.25f}, Case{0.01, 0.75f}, Case{0.005, 0.0f}, Case{0.03, 0.5f},
                        Case{0.0, 0.5f}}) {
    SCOPED_TRACE(c.frame);
    rig.Frame(c.frame);
    EXPECT_NEAR(rig.physics.alpha, c.alpha, 1e-4);
  }
}

TEST(FixedStep, SeesTheStepAsDeltaTimeAndUpdateSeesTheFrame) {
  Rig rig;
  rig.Frame(0.1);
  EXPECT_FLOAT_EQ(rig.counter.fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(rig.physics.lastStep, 0.02f);
  EXPECT_TRUE(rig.counter.fixedFlagInFixed);
  EXPECT_FLOAT_EQ(rig.counter.frameDelta, 0.1f);
  EXPECT_FALSE(rig.counter.fixedFlagInUpdate);
}

TEST(FixedStep, FollowsScaledTime) {
  Rig rig(std::make_unique<ManualClock>(0.02));
  // Set after the rig is built, as a new loop puts the scale back to 1. A 0.02 s frame then adds
  // 0.04 s, two steps.
  Time::SetTimeScale(2);
  EXPECT_EQ(rig.Frame(0.02), 2);
  Time::SetTimeScale(0);
  EXPECT_EQ(rig.Frame(0.5), 0);
  Time::SetTimeScale(-1);  // clamped to 0
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

// A float 1/60 is slightly above the true value, so a tiny error per frame could cost a step
// somewhere in 6000 frames; the exact count rules that out.
TEST(FixedStep, SixtyHertzStepStaysInStepWithSixtyHertzFrames) {
  Loop loop;
  Time::SetFixedDeltaTime(1.0f / 60);
  auto& counter = SceneObject::Create("o").AddComponent<StepCounter>();
  loop.RunFrames(6000);
  EXPECT_EQ(counter.fixedSteps, 6000);
}

// Four frames of 0.25 s make 1 s unscaled and 0.5 s at half scale. The block ends the first loop
// before the second is made.
TEST(Time, CountsFramesAndRestartsWithANewLoop) {
  {
    Loop loop(std::make_unique<ManualClock>(0.25));
    Time::SetTimeScale(0.5f);
    loop.RunFrames(4);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_DOUBLE_EQ(Time::time(), 0.5);
    EXPECT_DOUBLE_EQ(Time::unscaledTime(), 1.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  }
  Loop fresh;
  EXPECT_EQ(Time::frameCount(), 0u);
  EXPECT_EQ(Time::time(), 0.0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(Clock, RealClockClampsAStall) {
  // The cap is 1 ms and the sleep lasts at least 5 ms, so the measured time is over the cap.
  RealClock clock(0.001);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_DOUBLE_EQ(clock.NextFrameSeconds(), 0.001);
}

TEST(Clock, TickCountIsASigned32BitMillisecondCounter) {
  static_assert(std::is_same_v<decltype(TickCountMs()), int32_t>);
  const int32_t before = TickCountMs();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Compared as the platform does, modulo 2^32, so that a wrap in between does not matter.
  const uint32_t elapsed = static_cast<uint32_t>(TickCountMs()) - static_cast<uint32_t>(before);
  EXPECT_GE(elapsed, 5u);
  // The upper bound catches a difference taken the wrong way round, which would come out near
  // 2^32.
  EXPECT_LT(elapsed, 60'000u);
}

}  // namespace
}  // namespace Engine
