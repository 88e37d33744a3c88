/*
 * Resolves a feature id to on or off by scanning the definitions and asking the cohort provider
 * about each override, with an optional cache in front. The cache is keyed by id alone, so cached
 * answers outlive a change of cohort or definitions until ClearCache runs. A missing def or an
 * unknown id gives false, while a missing provider leaves the feature at its default.
 */
#include "toolkit/abtests/ABFeaturesController.h"

#include "engine/core/Log.h"

namespace Toolkit::ABTests {

bool ABFeaturesController::IsFeatureActive(const std::string& id, bool useCache) {
  if (!useCache) return CheckFeatureActiveInternal(id);
  if (const std::optional<bool> cached = GetCachedValue(id)) return *cached;
  const bool value = CheckFeatureActiveInternal(id);
  // A false that came from a missing def or an unknown id is cached too, so assigning def later
  // does not change the cached answer for that id.
  CacheValue(id, value);
  return value;
}

void ABFeaturesController::ClearCache() { features_.clear(); }

bool ABFeaturesController::CohortIs(const std::string& value) {
  if (!cohortProvider) {
    Engine::Log::Error("ABFeaturesController has no cohortProvider: no cohort matches", this);
    return false;
  }
  return cohortProvider->GetPlayerCohort() == value;
}

std::optional<bool> ABFeaturesController::GetCachedValue(const std::string& id) const {
  const auto it = features_.find(id);
  if (it == features_.end()) return std::nullopt;
  return it->second;
}

void ABFeaturesController::CacheValue(const std::string& id, bool value) { features_[id] = value; }

bool ABFeaturesController::CheckFeatureActiveInternal(const std::string& id) {
  if (!def) {
    Engine::Log::Error("ABFeaturesController has no def: every feature is off", this);
    return false;
  }
  for (const ABFeature& feature : def->features) {
    if (feature.id != id) continue;
    // With defaultOn false and two overrides for the player's cohort, first on and then off, value
    // goes false, true, false, and false is returned.
    bool value = feature.defaultOn;
    // No early exit: when several entries name the player's cohort, the last one wins.
    for (const ABCohortDef& modifier : feature.modifierCohort)
      if (CohortIs(modifier.cohort)) value = modifier.onModifier;
    return value;
  }
  return false;
}

void ABFeaturesController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "cohortProvider", cohortProvider);
  Engine::Field(v, "def", def);
}

}  // namespace Toolkit::ABTests
