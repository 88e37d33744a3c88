// A steady frame allocates nothing: every operator new of this program is counted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Routine.h"

namespace {

bool counting = false;
std::size_t allocations = 0;

void* Allocate(std::size_t n, std::size_t align = 0) {
  if (counting) ++allocations;
  if (n == 0) n = 1;
  void* p = align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Allocate(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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

class Counting {
 public:
  Counting() {
    allocations = 0;
    counting = true;
  }
  ~Counting() { counting = false; }
  std::size_t count() const { return allocations; }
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

  std::size_t counted = 0;
  {
    Counting c;
    loop.RunFrames(120);
    counted = c.count();
  }
  EXPECT_EQ(counted, 0u);
  EXPECT_EQ(RoutineScheduler::Count(), routines);
  EXPECT_GT(loop.scene().root(0).GetComponent<Busy>()->frames, 240);  // the hooks did run

  // The counter does see the engine allocate when something is created.
  Counting c;
  SceneObject::Create("new");
  EXPECT_GT(c.count(), 0u);
}

}  // namespace
}  // namespace Engine
