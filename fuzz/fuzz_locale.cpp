// Feeds arbitrary bytes to the asset loader as a locale, then formats each of its texts as the
// game does. A load either gives a table with exactly one text per key or fails naming the file;
// a text that is no valid format is refused by the formatter, never read past its end.
//   build/fuzz/fuzz/fuzz_locale -dict=fuzz/locale.dict NEW_CORPUS_DIR fuzz/corpus/locale
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/Assets.h"
#include "fuzz/FuzzSupport.h"
#include "toolkit/localization/CompositeFormat.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalizationTypes.h"

namespace {

using Toolkit::Localization::FormatArg;
using Toolkit::Localization::LocaleDef;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Toolkit::Localization::RegisterLocalizationTypes();
  std::filesystem::create_directories(Airturn::Fuzz::Setup("locale") / "assets");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The root is run state that a loop's end resets; this target runs no loop, but sets it per
  // input all the same, so that the input is always the file read.
  if (!Engine::Assets::SetRoot(Airturn::Fuzz::Folder() / "assets")) std::abort();
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "assets/L.json", Airturn::Fuzz::AsText(data, size));
  const auto locale = Engine::Assets::Load<LocaleDef>("L");
  if (!locale) {
    if (locale.error.rfind("assets/L.json", 0) != 0) std::abort();
    Engine::Assets::UnloadAll();
    return 0;
  }
  const auto& keys = locale->keys;
  if (keys.Count() != keys.keys.size() || keys.keys.size() != keys.values.size()) std::abort();
  const std::array<FormatArg, 3> args{FormatArg(int64_t{-1234567}), FormatArg(3.5), FormatArg("x")};
  std::string out;
  for (std::size_t i = 0; i < keys.keys.size(); ++i) {
    const std::string* text = keys.Find(keys.keys[i]);
    if (!text || *text != keys.values[i]) std::abort();
    (void)Toolkit::Localization::CompositeFormat(*text, args, out, locale->numberStyle());
  }
  Engine::Assets::UnloadAll();
  return 0;
}
