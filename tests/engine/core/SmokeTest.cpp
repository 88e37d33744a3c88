/*
 * Runs a loop for three frames over one object and checks that its behaviour's Update was called
 * once in each of them.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Loop.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

class Counter : public Behaviour {
  AIRTURN_OBJECT(Counter, Behaviour)
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

TEST(Smoke, UpdateRuns) {
  Loop loop;
  auto& o = SceneObject::Create("a");
  auto& c = o.AddComponent<Counter>();
  loop.RunFrames(3);
  EXPECT_EQ(c.updates, 3);
}

}  // namespace
}  // namespace Engine
