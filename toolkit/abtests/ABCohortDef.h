#pragma once
#include <string>

#include "engine/reflect/Field.h"

namespace Toolkit::ABTests {

/// One override of a feature: for players in `cohort`, the feature is `onModifier`.
struct ABCohortDef {
  std::string cohort;
  bool onModifier = true;

  void Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "cohort", cohort);
    Engine::Field(v, "onModifier", onModifier);
  }
};

}  // namespace Toolkit::ABTests
