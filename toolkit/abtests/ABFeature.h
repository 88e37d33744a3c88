#pragma once
#include <string>
#include <vector>

#include "engine/reflect/Field.h"
#include "toolkit/abtests/ABCohortDef.h"

namespace Toolkit::ABTests {

/// A feature flag: its value is `defaultOn` unless an override names the player's cohort.
struct ABFeature {
  std::string id;
  bool defaultOn = false;
  std::vector<ABCohortDef> modifierCohort;  ///< walked in order; the last match wins

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "id", id);
    Engine::Field(v, "defaultOn", defaultOn);
    Engine::Field(v, "modifierCohort", modifierCohort);
  }
};

}  // namespace Toolkit::ABTests
