/*
 * Adds the five run types to the engine's type registry through one function, so a caller needs
 * none of the controllers' own headers to make them known.
 */
#include "game/run/RunTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/run/InputController.h"
#include "game/run/RunTally.h"
#include "game/run/ScoreRules.h"

namespace Game {

void RegisterRunTypes() {
  Engine::TypeRegistry::Register<CoreController>();
  Engine::TypeRegistry::Register<AppController>();
  Engine::TypeRegistry::Register<InputController>();
  Engine::TypeRegistry::Register<ScoreRules>();
  Engine::TypeRegistry::Register<RunTally>();
}

}  // namespace Game
