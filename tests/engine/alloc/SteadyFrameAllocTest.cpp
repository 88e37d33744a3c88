// A steady frame allocates nothing: every operator new of this program is counted.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"
#include "tests/support/CountingAllocator.h"

namespace Engine {
namespace {

Routine Ticking(Component& c) {
  for (;;) {
    co_await NextFrame{};
    co_await EndOfFrame{};
    c.transform();  // something to do between waits
  }
}

Routine Nested() {
  for (;;) co_await NextFrame{};
}

Routine Waiting() {
  co_await Nested();
}

class Busy final : public Behaviour {
  AIRTURN_OBJECT(Busy, Behaviour)

 public:
  int frames = 0;
  void Start() override {
    StartRoutine(Ticking(*this));
    StartRoutine(Waiting());
    StartRoutine([]() -> Routine { co_await Seconds{1000}; }());
    StartRoutine([]() -> Routine { co_await RealSeconds{1000}; }());
  }
  void FixedUpdate() override { ++frames; }
  void Update() override { ++frames; }
  void LateUpdate() override { ++frames; }
};

TEST(SteadyFrame, AllocatesNothing) {
  Loop loop;
  for (int i = 0; i < 20; ++i) {
    SceneObject& o = SceneObject::Create("o" + std::to_string(i));
    o.AddComponent<Busy>();
    SceneObject::Create("child", Ref(o)).AddComponent<Busy>();
  }
  SceneObject::Create("off").AddComponent<Busy>().sceneObject().SetActive(false);
  SceneObject::Create("disabled").AddComponent<Busy>().SetEnabled(false);
  loop.RunFrames(3);  // Start has run, the routines wait, the dispatch list is built
  const std::size_t routines = RoutineScheduler::Count();
  ASSERT_EQ(routines, 40u * 4);

  EXPECT_EQ(Airturn::Test::CountAllocations([&] { loop.RunFrames(120); }), 0u);
  EXPECT_EQ(RoutineScheduler::Count(), routines);
  EXPECT_GT(loop.scene().root(0).GetComponent<Busy>()->frames, 240);  // the hooks did run

  // The counter does see the engine allocate when something is created.
  EXPECT_GT(Airturn::Test::CountAllocations([] { SceneObject::Create("new"); }), 0u);
}

}  // namespace
}  // namespace Engine
