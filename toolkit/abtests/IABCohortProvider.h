#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Toolkit::ABTests {

/// Where the player's experiment cohort comes from.
class IABCohortProvider : public Engine::Component {
  AIRTURN_OBJECT(IABCohortProvider, Engine::Component)

 public:
  /// The player's cohort name; the empty string when there is none.
  virtual std::string GetPlayerCohort() = 0;
  /// Every cohort a player may be in, the control cohort first.
  virtual std::vector<std::string> GetAvailableCohorts() = 0;

 protected:
  IABCohortProvider() = default;
};

}  // namespace Toolkit::ABTests
