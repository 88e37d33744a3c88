// Feeds arbitrary bytes to the preference store as its file. Every getter must answer (the stored
// value or its default), and whatever is set, under any key and with any bytes, must read the
// same after a reload.
//   build/fuzz/fuzz/fuzz_preferences -dict=fuzz/preferences.dict NEW_CORPUS_DIR
//   fuzz/corpus/preferences
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/Storage.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Engine::Preferences;
using Engine::Storage;

// The store reads its file again when the data directory changes, as at a new launch.
void Relaunch() {
  Storage::SetDataDirectory((Airturn::Fuzz::Folder() / "elsewhere").string());
  (void)Preferences::HasKey("");
  Storage::SetDataDirectory(Airturn::Fuzz::Folder().string());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Storage::SetDataDirectory(Airturn::Fuzz::Setup("preferences").string());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = Airturn::Fuzz::AsText(data, size);
  Airturn::Fuzz::Put(Airturn::Fuzz::Folder() / "preferences.json", text);
  Relaunch();
  // A key and a value taken from the input itself: any bytes at all.
  const std::string key(text.substr(0, std::min<std::size_t>(text.size(), 12)));
  const std::string value(text.substr(key.size(), 40));
  for (const std::string& k : {key, std::string("level"), std::string("")}) {
    (void)Preferences::HasKey(k);
    (void)Preferences::GetInt(k, 3);
    (void)Preferences::GetFloat(k, 0.5f);
    (void)Preferences::GetString(k, "x");
  }
  Preferences::SetString(key, value);
  Preferences::SetInt("count", static_cast<int32_t>(size));
  // What the store answers now, it answers after a relaunch.
  if (!Preferences::HasKey(key)) std::abort();
  const std::string stored = Preferences::GetString(key);
  Relaunch();
  if (Preferences::GetInt("count") != static_cast<int32_t>(size)) std::abort();
  if (key != "count" && (!Preferences::HasKey(key) || Preferences::GetString(key) != stored))
    std::abort();
  return 0;
}
