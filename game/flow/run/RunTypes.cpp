/*
 * Adds four run types to the type registry; `TouchToStart`, a loop system, is not among them.
 */
#include "game/flow/run/RunTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/CoreController.h"
#include "game/flow/run/InputController.h"
#include "game/flow/run/ScoreRules.h"

namespace Game {

void RegisterRunTypes() {
  Engine::TypeRegistry::Register<CoreController>();
  Engine::TypeRegistry::Register<AppController>();
  Engine::TypeRegistry::Register<InputController>();
  Engine::TypeRegistry::Register<ScoreRules>();
}

}  // namespace Game
