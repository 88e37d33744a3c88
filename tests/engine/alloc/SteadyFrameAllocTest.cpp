// A steady frame allocates nothing: every operator new of this program is counted.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Callback.h"
#include "engine/core/EventList.h"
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

Routine Waiting() { co_await Nested(); }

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

// A score counter: every frame it raises an event list with authored and code listeners and a
// callback with subscribers, the way per-frame score and UI events do.
class Scorer final : public Behaviour {
  AIRTURN_OBJECT(Scorer, Behaviour)

 public:
  EventList<int> onScore;
  Callback<float> onTick;
  int received = 0;
  void Add(int points) { received += points; }
  void Update() override {
    onScore.Invoke(++score_);
    onTick(0.5f);
  }
  static void DeclareMethods(MethodList& m) { m.Add("Add", &Scorer::Add); }

 private:
  int score_ = 0;
};

TEST(SteadyFrame, EventsAndCallbacksAllocateNothing) {
  Loop loop;
  SceneObject& o = SceneObject::Create("scorer");
  Scorer& scorer = o.AddComponent<Scorer>();
  SceneObject& listener = SceneObject::Create("listener");
  Scorer& sink = listener.AddComponent<Scorer>();
  for (int i = 0; i < 2; ++i) {
    PersistentCall call;
    call.target = Ref<Object>(sink);
    call.method = "Add";
    scorer.onScore.persistentCalls().push_back(call);
  }
  int codeCalls = 0, ticks = 0;
  for (int i = 0; i < 4; ++i) scorer.onScore.AddListener([&](int) { ++codeCalls; }, &listener);
  scorer.onTick.Subscribe(listener, [&](float) { ++ticks; });
  // A listener that leaves and one that destroys an owner mid-call: the list changes once.
  SceneObject& doomed = SceneObject::Create("doomed");
  uint64_t once = 0;
  once = scorer.onScore.AddListener([&](int) { scorer.onScore.RemoveListener(once); });
  scorer.onScore.AddListener([&](int) { DestroyImmediate(doomed); }, &doomed);
  loop.RunFrames(3);

  const int before = sink.received;
  EXPECT_EQ(Airturn::Test::CountAllocations([&] { loop.RunFrames(120); }), 0u);
  EXPECT_GT(sink.received, before);
  EXPECT_EQ(codeCalls, 4 * 123);
  EXPECT_EQ(ticks, 123);
  EXPECT_EQ(scorer.onScore.listenerCount(), 6u);
}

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
