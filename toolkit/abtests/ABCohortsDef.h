#pragma once
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

namespace Toolkit::ABTests {

/// The experiment's cohorts and the chance of each.
class ABCohortsDef final : public Engine::DataAsset {
  AIRTURN_OBJECT(ABCohortsDef, Engine::DataAsset)

 public:
  /// Chance of each cohort, the control cohort included, as a fraction of 1: 0.25 gives each a
  /// quarter. It is not a percentage: 25 puts every player in the control cohort.
  float cohortPercentageChance = 0;
  std::vector<std::string> cohorts;  ///< the experiment cohorts, after the control cohort

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Engine::Field(v, "cohortPercentageChance", cohortPercentageChance);
    Engine::Field(v, "cohorts", cohorts);
  }
};

}  // namespace Toolkit::ABTests
