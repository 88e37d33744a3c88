#pragma once
#include <cstdint>
#include <string>

namespace Engine {

/// The platform's key-value preference store, used by platform services and kept apart from the
/// player's record: one JSON file, "preferences.json" in the data directory, rewritten atomically
/// after every change. A missing or unreadable file reads as an empty store. A getter whose key is
/// absent, or holds a value of another kind, returns its default.
class Preferences {
 public:
  /// The file that holds the store.
  static std::string FilePath();

  static bool HasKey(const std::string& key);
  static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  /// Each setter stores the value under `key`, replacing any value of any kind, and saves.
  static void SetInt(const std::string& key, int32_t value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);

  /// Removes one key (and saves when it was there).
  static void DeleteKey(const std::string& key);
  /// Removes every key and saves the empty store.
  static void DeleteAll();
};

}  // namespace Engine
