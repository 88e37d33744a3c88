// Feeds arbitrary bytes to the physics layers loader as the layers asset. A load either applies
// the file or changes nothing; whatever is applied keeps the collision matrix symmetric.
//   build/fuzz/fuzz/fuzz_layers -dict=fuzz/layers.dict NEW_CORPUS_DIR fuzz/corpus/layers
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Status.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsTypes.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Engine::PhysicsLayers;

// The layers as they stand, to compare before and after a refused load.
std::string Snapshot() {
  std::string s;
  for (int a = 0; a < PhysicsLayers::kCount; ++a) {
    s += PhysicsLayers::LayerToName(a) + '\n';
    s += std::to_string(PhysicsLayers::CollisionMask(a)) + '\n';
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::RegisterPhysicsTypes();
  const std::filesystem::path root = Airturn::Fuzz::Setup("layers") / "assets";
  std::filesystem::create_directories(root);
  if (!Engine::Assets::SetRoot(root)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/physics/Layers.json",
                     Airturn::Fuzz::AsText(data, size));
  PhysicsLayers::Reset();
  PhysicsLayers::SetName(5, "Before");
  PhysicsLayers::IgnoreLayerCollision(5, 6);
  const std::string before = Snapshot();
  const Engine::Status r = PhysicsLayers::Load();
  Engine::Assets::UnloadAll();
  if (!r) {
    if (r.error.empty() || Snapshot() != before) std::abort();
    return 0;
  }
  for (int a = 0; a < PhysicsLayers::kCount; ++a) {
    for (int b = 0; b < PhysicsLayers::kCount; ++b)
      if (PhysicsLayers::Collides(a, b) != PhysicsLayers::Collides(b, a)) std::abort();
    const std::string& name = PhysicsLayers::LayerToName(a);
    if (!name.empty() && PhysicsLayers::NameToLayer(name) < 0) std::abort();
  }
  return 0;
}
