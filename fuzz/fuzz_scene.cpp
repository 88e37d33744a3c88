// Feeds arbitrary bytes to the player's loader as a scene, with every engine, toolkit and game type
// registered and the game's own assets beside it, then runs a few frames with physics. A load
// either succeeds or returns its faults; nothing may crash, hang, exhaust memory or leak objects.
//   build/fuzz/fuzz/fuzz_scene -dict=fuzz/scene.dict NEW_CORPUS_DIR fuzz/corpus/scene
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameTypes.h"
#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Loop.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Storage.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr int kFrames = 4;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  namespace fs = std::filesystem;
  const fs::path root = Airturn::Fuzz::Setup("scene") / "assets";
  // A copy of the game's assets, so that the scene may refer to them from inside the root.
  fs::copy(fs::path(AIRTURN_SOURCE_DIR) / "assets", root, fs::copy_options::recursive);
  Airturn::RegisterGameTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/scenes/f.json",
                     Airturn::Fuzz::AsText(data, size));
  const std::size_t baseline = Engine::Object::LiveCount();
  {
    Engine::Loop loop(std::make_unique<Engine::ManualClock>(1.0 / 60.0));
    // The asset root, the data directory and the layers are run state: each loop's end puts
    // them back to their defaults, so every input sets them again.
    if (!Engine::Assets::SetRoot(Airturn::Fuzz::Folder() / "assets")) std::abort();
    Engine::Storage::SetDataDirectory((Airturn::Fuzz::Folder() / "data").string());
    if (!Engine::PhysicsLayers::Load()) std::abort();
    loop.AddSystem(std::make_unique<Engine::PhysicsWorld>());
    const std::size_t live = Engine::Object::LiveCount();
    const Engine::Result<Engine::SceneRoots> scene = Engine::Assets::LoadScene("scenes/f");
    if (!scene && (scene.error.empty() || Engine::Object::LiveCount() != live)) std::abort();
    if (scene) loop.RunFrames(kFrames);
    loop.Quit();
    Engine::Assets::UnloadAll();
  }
  if (Engine::Object::LiveCount() != baseline) std::abort();
  return 0;
}
