/*
 * Gives the type registry the two definition assets, the provider component and the base of the
 * components that read the gameplay tuning through it.
 */
#include "game/flow/FlowTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/flow/CoreBehaviour.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/MetaDef.h"

namespace Game {

void RegisterFlowTypes() {
  Engine::TypeRegistry::Register<CoreDef>();
  Engine::TypeRegistry::Register<MetaDef>();
  Engine::TypeRegistry::Register<CoreDefProvider>();
  Engine::TypeRegistry::Register<CoreBehaviour>();
}

}  // namespace Game
