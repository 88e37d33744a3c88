// The player: a window (or --headless, or --screenshot) over the game scene.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "app/PlayerOptions.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Device.h"
#include "engine/platform/Storage.h"
#include "engine/render/gl/RunWindowed.h"

namespace {

constexpr const char* kScene = "scenes/Game";

int Fail(const std::string& message) {
  std::fprintf(stderr, "airturn: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  Airturn::PlayerOptions options;
  if (auto error = Airturn::PlayerOptions::Parse({argv + 1, argv + argc}, options)) {
    std::fprintf(stderr, "airturn: %s\n\n%s", error->c_str(), Airturn::PlayerOptions::Usage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", Airturn::PlayerOptions::Usage());
    return 0;
  }

  Engine::Device::SetEditor(options.editor);
  if (!options.dataDir.empty()) Engine::Storage::SetDataDirectory(options.dataDir);
  Airturn::RegisterGameTypes();
  Engine::Assets::SetRoot(options.assets);
  if (const auto layers = Engine::PhysicsLayers::Load(); !layers.error.empty()) return Fail(layers.error);

  const bool windowed = !options.headless && options.screenshot.empty();
  // The window runs on real time; headless runs and screenshots step a fixed 1/60 s.
  Engine::Loop loop(windowed ? std::unique_ptr<Engine::Clock>(std::make_unique<Engine::RealClock>())
                             : std::make_unique<Engine::ManualClock>(1.0 / 60.0));
  // Before the scene wakes: its bodies and colliders join the world in Awake.
  loop.AddSystem(std::make_unique<Engine::PhysicsWorld>());
  const Engine::SceneLoadResult scene = Engine::Assets::LoadScene(kScene);
  if (!scene) return Fail(scene.error);

  if (options.headless) {
    loop.RunFrames(options.frames);
    loop.Quit();
    return 0;
  }
  if (!options.screenshot.empty()) {
    if (auto error = Engine::RenderScreenshot(loop, options.screenshot, options.frames,
                                              {options.width, options.height}))
      return Fail(*error);
    return 0;
  }
  Engine::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  if (auto error = Engine::RunWindowed(loop, window, options.frames)) return Fail(*error);
  return 0;
}
