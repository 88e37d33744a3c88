#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "toolkit/abtests/ToolkitABCohortProvider.h"

namespace Game {

/// Keeps the player's experiment cohort in the platform's preference store (not in the record
/// file, so that resetting progress keeps the player in the same cohort): on creation it hands
/// the cohort provider its read and store callbacks.
class ABCohortPreferences final : public Engine::Component {
  AIRTURN_OBJECT(ABCohortPreferences, Engine::Component)

 public:
  Engine::Ref<Toolkit::ABTests::ToolkitABCohortProvider> provider;  ///< authored
  std::string preferenceKey = "abCohort";                           ///< authored

  void Awake() override;
  void Reflect(Engine::FieldVisitor& v) override;
};

}  // namespace Game
