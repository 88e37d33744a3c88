#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/abtests/ABFeaturesDef.h"
#include "toolkit/abtests/IABCohortProvider.h"
#include "toolkit/core/UniqueInstance.h"

namespace Toolkit::ABTests {

/// Answers whether a feature flag is on for this player: the feature's default, overridden by the
/// entries that name the player's cohort. Reached through `ABFeaturesController::Instance()`.
class ABFeaturesController final : public UniqueInstance<ABFeaturesController> {
  AIRTURN_OBJECT(ABFeaturesController, UniqueInstance<ABFeaturesController>)

 public:
  Engine::Ref<IABCohortProvider> cohortProvider;  ///< authored
  Engine::Ref<ABFeaturesDef> def;                 ///< authored

  /// The feature's value. With `useCache`, a value computed once is kept until `ClearCache()`,
  /// even when the cohort changes; without it, the value is computed afresh and not kept.
  bool IsFeatureActive(const std::string& id, bool useCache);
  void ClearCache();
  /// Whether the provider's cohort is exactly `value`.
  bool CohortIs(const std::string& value);

  std::optional<bool> GetCachedValue(const std::string& id) const;
  void CacheValue(const std::string& id, bool value);
  /// The feature's value from the definitions, without the cache: off for an unknown id.
  bool CheckFeatureActiveInternal(const std::string& id);

  /// The cached values, by feature id.
  const std::map<std::string, bool, std::less<>>& features() const { return features_; }

  void Reflect(Engine::FieldVisitor& v) override;

 private:
  std::map<std::string, bool, std::less<>> features_;
};

}  // namespace Toolkit::ABTests
