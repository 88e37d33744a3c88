// A steady frame of playing controllers and emitting emitters, drawn by the null renderer,
// allocates nothing.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/anim/AnimScenes.h"
#include "tests/engine/render/RenderScenes.h"
#include "tests/support/CountingAllocator.h"

namespace Engine {
namespace {

TEST(SteadyFrame, AnimatingAndEmittingAllocatesNothing) {
  Loop loop;
  auto& system = static_cast<RenderSystem&>(
      loop.AddSystem(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>())));
  Airturn::Test::AddCamera({0, 0, -12});
  Airturn::Test::AnimBench bench = Airturn::Test::BuildAnimBench(100);
  Airturn::Test::BuildParticleField(2000);
  loop.RunFrames(120);  // the emitters are full; every transition has run once
  for (auto* c : bench.controllers) c->SetTrigger("Next");
  loop.RunFrames(60);

  int frame = 0;
  const std::size_t allocations = Airturn::Test::CountAllocations([&] {
    for (; frame < 120; ++frame) {
      if (frame % 20 == 0) bench.controllers[frame % bench.controllers.size()]->SetTrigger("Next");
      loop.RunFrame();
    }
  });
  EXPECT_EQ(allocations, 0u);
  const auto& renderer = static_cast<const NullRenderer&>(system.renderer());
  EXPECT_GT(renderer.lastParticleCount(), 1500u);  // they did emit, and were handed to the renderer
  EXPECT_TRUE(bench.controllers[1]->IsInState("Walk"));  // and did animate
}

}  // namespace
}  // namespace Engine
