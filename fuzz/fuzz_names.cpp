// Feeds arbitrary bytes to the asset name index: up to four files under the asset root, then a
// look-up by a name from the same input. A look-up finds one asset, or fails with a message and
// leaves no object alive.
// Input: NAME '\0' FILE1 '\1' FILE2 '\1' FILE3 '\1' FILE4
//   build/fuzz/fuzz/fuzz_names -dict=fuzz/names.dict NEW_CORPUS_DIR fuzz/corpus/names
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "fuzz/FuzzSupport.h"
#include "tests/engine/assets/AssetTypes.h"

namespace {

// Where the files go: the index walks folders too.
constexpr const char* kFiles[] = {"defs/A.json", "defs/deep/B.json", "C.json", "templates/D.json"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Airturn::Test::RegisterAssetTestTypes();
  const std::filesystem::path root = Airturn::Fuzz::Setup("names") / "assets";
  std::filesystem::create_directories(root);
  if (!Engine::Assets::SetRoot(root)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view text = Airturn::Fuzz::AsText(data, size);
  const std::size_t nul = text.find('\0');
  const std::string_view name = text.substr(0, nul);
  text = nul == std::string_view::npos ? std::string_view() : text.substr(nul + 1);
  const std::filesystem::path root = Airturn::Fuzz::Folder() / "assets";
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  for (const char* file : kFiles) {
    const std::size_t cut = text.find('\1');
    Airturn::Fuzz::Put(root / file, text.substr(0, cut));
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  const std::size_t live = Engine::Object::LiveCount();
  {
    const auto found = Engine::Assets::Load<Airturn::Test::Gadget>(name);
    if (!found && found.error.empty()) std::abort();
    Engine::Assets::UnloadAll();  // the next input has other files: the index is built again
  }
  if (Engine::Object::LiveCount() != live) std::abort();
  return 0;
}
