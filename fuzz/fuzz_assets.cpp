// Feeds arbitrary bytes to the asset database as one file, loaded as a template, a data asset and
// a scene next to a few valid files it may refer to. A load either succeeds or returns its faults:
// it must never crash, and a failed load must leave no object alive.
//   build/fuzz/fuzz/fuzz_assets -dict=fuzz/assets.dict NEW_CORPUS_DIR fuzz/corpus/assets
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Loop.h"
#include "fuzz/FuzzSupport.h"
#include "tests/engine/assets/AssetTypes.h"

namespace {

// A load that fails must not change the number of live objects.
void CheckFailed(bool ok, std::size_t liveBefore) {
  if (!ok && Engine::Object::LiveCount() != liveBefore) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Airturn::Test::RegisterAssetTestTypes();
  const std::filesystem::path root = Airturn::Fuzz::Setup("assets") / "assets";
  Airturn::Fuzz::Put(root / "defs/G.json",
                     R"({"type": "Gadget", "name": "G", "prefab": "@templates/Coin"})");
  Airturn::Fuzz::Put(
      root / "templates/Coin.json",
      R"({"name": "Coin", "id": "c", "components": [{"type": "Probe", "id": "p", "target": "#c"}]})");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/f.json", Airturn::Fuzz::AsText(data, size));
  const std::size_t baseline = Engine::Object::LiveCount();
  {
    Engine::Loop loop;
    // The root is run state: each loop's end puts it back to its default.
    if (!Engine::Assets::SetRoot(Airturn::Fuzz::Folder() / "assets")) std::abort();
    std::size_t live = Engine::Object::LiveCount();
    const auto t = Engine::Assets::LoadTemplate("f");
    CheckFailed(static_cast<bool>(t), live);
    if (t) Engine::Instantiate(*t);

    live = Engine::Object::LiveCount();
    CheckFailed(static_cast<bool>(Engine::Assets::Load<Airturn::Test::Gadget>("f")), live);

    live = Engine::Object::LiveCount();
    CheckFailed(static_cast<bool>(Engine::Assets::LoadScene("f")), live);
    loop.RunFrame();
    Engine::Assets::UnloadAll();
  }
  if (Engine::Object::LiveCount() != baseline) std::abort();
  return 0;
}
