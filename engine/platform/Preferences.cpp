#include "engine/platform/Preferences.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/platform/Storage.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;

struct PreferencesState {
  Json values = Json::object();
  std::string loadedFrom;  // the file `values` came from; another data directory reloads
};

// Only flat values are kept: nested containers are dropped while parsing, before they are built.
bool KeepFlat(int depth, Json::parse_event_t event, Json&) {
  const bool opens =
      event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
  // Depth 0 is the root. In {"a":1,"b":{"c":2}} the object under "b" opens at depth 1 and is
  // dropped, while "a" stays. A root array passes here and is turned away by ReadFile.
  return depth == 0 || !opens;
}

Json ReadFile(const std::string& path) {
  std::string text;
  const Status read = Storage::ReadText(path, kMaxFileBytes, text, Storage::Links::Refuse);
  if (!read) {
    if (read.code != ENOENT) Log::Warning("The preferences are not readable: " + read.error);
    return Json::object();
  }
  Json parsed = Json::parse(text, KeepFlat, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    Log::Warning("The preferences file " + path + " does not hold a JSON object; it is ignored");
    return Json::object();
  }
  // The parser leaves some dropped members behind as "discarded" placeholders.
  for (auto it = parsed.begin(); it != parsed.end();)
    it = it->is_discarded() ? parsed.erase(it) : ++it;
  return parsed;
}

Json& Values() {
  // Every change is saved at once: forgetting the cache with the run loses nothing.
  PreferencesState& s = RunContext::Current().Get<PreferencesState>();
  const std::string path = Preferences::FilePath();
  if (path != s.loadedFrom) {
    s.values = ReadFile(path);
    s.loadedFrom = path;
  }
  return s.values;
}

// Text the file can hold: ill-formed UTF-8 from a caller becomes U+FFFD, as the record store
// does, so that what is kept in memory is what a relaunch reads back.
std::string Storable(const std::string& text) {
  // The replacement happens only while dumping, hence the round trip. Keys that differ only in
  // ill-formed bytes can end up as one key.
  return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace))
      .get<std::string>();
}

void Save() {
  const Status r = Storage::WriteTextAtomic(Preferences::FilePath(), Values().dump());
  if (!r) Log::Error("The preferences were not saved: " + r.error);
}

// The pointer leads into the cache: use it before the next change or reload.
const Json* Find(const std::string& key) {
  const Json& values = Values();
  const auto it = values.find(Storable(key));
  return it == values.end() ? nullptr : &*it;
}

template <class T>
void Set(const std::string& key, T value) {
  if constexpr (std::is_same_v<T, std::string>) value = Storable(value);
  Values()[Storable(key)] = std::move(value);
  Save();
}

}  // namespace

std::string Preferences::FilePath() { return Storage::DataDirectory() + "/preferences.json"; }

bool Preferences::HasKey(const std::string& key) { return Find(key) != nullptr; }

int32_t Preferences::GetInt(const std::string& key, int32_t defaultValue) {
  const Json* v = Find(key);
  if (!v || !v->is_number_integer()) return defaultValue;
  // The parser stores non-negative integers as unsigned, SetInt as signed, so both forms occur.
  // 3000000000 in the file exceeds 2147483647 and gives the default.
  if (v->is_number_unsigned()) {
    const auto u = v->get<uint64_t>();
    return u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ? static_cast<int32_t>(u)
                                                                           : defaultValue;
  }
  const auto i = v->get<int64_t>();
  const bool fits =
      i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
  return fits ? static_cast<int32_t>(i) : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) {
  const Json* v = Find(key);
  if (!v || !v->is_number()) return defaultValue;
  const auto d = v->get<double>();
  // NaN and infinity fail this comparison and give the default, as they do after a relaunch,
  // because JSON output writes them as null.
  return std::abs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
  const Json* v = Find(key);
  return v && v->is_string() ? v->get<std::string>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void Preferences::SetFloat(const std::string& key, float value) { Set(key, value); }
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void Preferences::DeleteKey(const std::string& key) {
  if (Values().erase(Storable(key)) > 0) Save();
}

void Preferences::DeleteAll() {
  // Replaces the cached object in place; loadedFrom is unchanged, so Save writes the empty object
  // without rereading the file.
  Values() = Json::object();
  Save();
}

}  // namespace Engine
