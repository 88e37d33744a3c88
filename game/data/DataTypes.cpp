/*
 * Registers the record controller, the settings and the cohort component in one call, holding no
 * state between calls.
 */
#include "game/data/DataTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/data/ABCohortPreferences.h"
#include "game/data/AppSettings.h"
#include "game/data/SavedDataController.h"

namespace Game {

void RegisterDataTypes() {
  Engine::TypeRegistry::Register<SavedDataController>();
  Engine::TypeRegistry::Register<AppSettings>();
  Engine::TypeRegistry::Register<ABCohortPreferences>();
}

}  // namespace Game
