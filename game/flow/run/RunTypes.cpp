#include "game/flow/run/RunTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/run/AppController.h"
#include "game/flow/run/CoreController.h"

namespace Game {

void RegisterRunTypes() {
  Engine::TypeRegistry::Register<CoreController>();
  Engine::TypeRegistry::Register<AppController>();
}

}  // namespace Game
