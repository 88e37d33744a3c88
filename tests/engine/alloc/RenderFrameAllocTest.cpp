// A steady rendered frame allocates nothing in our code: the draw list keeps its storage and sorts
// in place.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/RenderScenes.h"
#include "tests/support/CountingAllocator.h"

namespace Engine {
namespace {

TEST(SteadyFrame, RenderingTheDrawListAllocatesNothing) {
  Loop loop;
  auto& render = static_cast<RenderSystem&>(loop.AddSystem(
      std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(glm::ivec2(540, 960)))));
  Airturn::Test::BuildMeshField(200);
  loop.RunFrames(3);
  EXPECT_EQ(Airturn::Test::CountAllocations([&] { loop.RunFrames(60); }), 0u);
  EXPECT_EQ(render.drawList().items.size(), 200u);  // something was drawn
}

}  // namespace
}  // namespace Engine
