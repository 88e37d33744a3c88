/*
 * Connects the cohort provider to the preference store through two callbacks that share one key.
 * Awake installs them, and from then on the provider decides when to read or store.
 */
#include "game/data/ABCohortPreferences.h"

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace Game {

void ABCohortPreferences::Awake() {
  if (!provider) {
    Engine::Log::Error("ABCohortPreferences has no provider: the cohort is not kept", this);
    return;
  }
  // The key is copied: the callbacks may outlive this component.
  provider->Setup(
      [key = preferenceKey]() -> std::optional<std::string> {
        // Tests for the key first, so that a cohort never stored comes back as nullopt and not as
        // an empty string.
        if (!Engine::Preferences::HasKey(key)) return std::nullopt;
        return Engine::Preferences::GetString(key);
      },
      [key = preferenceKey](const std::string& cohort) {
        Engine::Preferences::SetString(key, cohort);
      });
}

void ABCohortPreferences::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "provider", provider);
  Engine::Field(v, "preferenceKey", preferenceKey);
}

}  // namespace Game
