// Feeds arbitrary bytes to the asset database as one file, loaded as a template, a data asset and
// a scene next to a few valid files it may refer to. A load either succeeds or returns its faults:
// it must never crash, and a failed load must leave no object alive.
//   build/fuzz/fuzz/fuzz_assets -dict=fuzz/assets.dict NEW_CORPUS_DIR fuzz/corpus/assets
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "tests/engine/assets/AssetTypes.h"

namespace {

namespace fs = std::filesystem;

// Thousands of loads fail each second; their messages would only slow the search.
class DiscardSink final : public Engine::LogSink {
 public:
  void Write(const Engine::LogEntry&) override {}
};

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

void Put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

void RemoveFolder() {
  std::error_code ec;
  fs::remove_all(Folder(), ec);
}

// A load that fails must not change the number of live objects.
void CheckFailed(bool ok, std::size_t liveBefore) {
  if (!ok && Engine::Object::LiveCount() != liveBefore) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Airturn::Test::RegisterAssetTestTypes();
  Engine::Log::AddSink(std::make_unique<DiscardSink>());
  Folder() = fs::temp_directory_path() / ("airturn-fuzz-assets-" + std::to_string(getpid()));
  std::atexit(RemoveFolder);
  const fs::path root = Folder() / "assets";
  Put(root / "defs/G.json", R"({"type": "Gadget", "name": "G", "prefab": "@templates/Coin"})");
  Put(root / "templates/Coin.json",
      R"({"name": "Coin", "id": "c", "components": [{"type": "Probe", "id": "p", "target": "#c"}]})");
  return Engine::Assets::SetRoot(root) ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  Put(Folder() / "assets/f.json", std::string(reinterpret_cast<const char*>(data), size));
  const std::size_t baseline = Engine::Object::LiveCount();
  {
    Engine::Loop loop;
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
