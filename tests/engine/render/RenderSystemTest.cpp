#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderScenes.h"

namespace {

using Engine::RenderStage;

// Notes the frame in which it draws, and the meshes the scene had drawn by then.
class NotingPass final : public Engine::RenderPass {
 public:
  NotingPass(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
  void Draw(Engine::Renderer& renderer) override {
    const auto& null = static_cast<Engine::NullRenderer&>(renderer);
    log_.push_back(name_ + ":" + std::to_string(null.lastItemCount()) + "/" +
                   std::to_string(null.frames()));
  }

 private:
  std::vector<std::string>& log_;
  std::string name_;
};

// A render system over a 300×200 null renderer, and a camera looking at a red box.
Engine::RenderSystem& AddRenderSystemOverABox(Engine::Loop& loop) {
  auto& system =
      static_cast<Engine::RenderSystem&>(loop.AddSystem(std::make_unique<Engine::RenderSystem>(
          std::make_unique<Engine::NullRenderer>(glm::ivec2(300, 200)))));
  Airturn::Test::AddCamera();
  Airturn::Test::AddMesh(Engine::PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1});
  return system;
}

TEST(RenderSystem, DrawsTheSceneThenTheUiThenTheDebugGuiEachFrame) {
  Engine::Loop loop;
  Engine::RenderSystem& system = AddRenderSystemOverABox(loop);
  std::vector<std::string> log;
  // Set in the wrong order on purpose: the stage decides, not the call.
  system.SetPass(RenderStage::DebugGUI, std::make_unique<NotingPass>(log, "debug"));
  system.SetPass(RenderStage::UI, std::make_unique<NotingPass>(log, "ui"));
  loop.RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"ui:1/0", "debug:1/0", "ui:1/1", "debug:1/1"}));
  EXPECT_EQ(Engine::Screen::size(), glm::ivec2(300, 200));
  system.SetPass(RenderStage::UI, nullptr);
  log.clear();
  loop.RunFrame();
  EXPECT_EQ(log, std::vector<std::string>{"debug:1/2"});
}

// An off-screen run draws only what it reads: with drawing off its frames draw nothing, and Draw
// draws the scene as it stands, passes and all.
TEST(RenderSystem, WithDrawingOffOnlyDrawDraws) {
  Engine::Loop loop;
  Engine::RenderSystem& system = AddRenderSystemOverABox(loop);
  std::vector<std::string> log;
  system.SetPass(RenderStage::UI, std::make_unique<NotingPass>(log, "ui"));
  system.SetDrawing(false);
  loop.RunFrames(3);
  EXPECT_TRUE(log.empty());
  Airturn::Test::AddMesh(Engine::PrimitiveMesh::Box, {1, 0, 5}, {0, 1, 0, 1});
  system.Draw();
  EXPECT_EQ(log, std::vector<std::string>{"ui:2/0"});
  system.SetDrawing(true);
  loop.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"ui:2/0", "ui:2/1"}));
}

}  // namespace

// A headless run's renderer reads no list: the scene is not gathered, the passes still run.
TEST(RenderSystem, ARendererThatReadsNoListIsGivenAnEmptyOne) {
  Engine::Loop loop;
  auto& system =
      static_cast<Engine::RenderSystem&>(loop.AddSystem(std::make_unique<Engine::RenderSystem>(
          std::make_unique<Engine::NullRenderer>(Engine::NullRenderer::PortraitSize(), false))));
  std::vector<std::string> log;
  system.SetPass(RenderStage::UI, std::make_unique<NotingPass>(log, "ui"));
  Airturn::Test::AddCamera();
  Airturn::Test::AddMesh(Engine::PrimitiveMesh::Box, {0, 0, 5}, {1, 0, 0, 1});
  loop.RunFrames(2);
  EXPECT_TRUE(system.drawList().items.empty());
  EXPECT_FALSE(system.drawList().hasCamera);
  EXPECT_EQ(log, (std::vector<std::string>{"ui:0/0", "ui:0/1"}));
}
