/*
 * Makes the four scenery types known to the engine's type registry: three components that sit on
 * scene objects, and WorldTheme, which is a data asset.
 */
#include "game/scenery/SceneryTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/scenery/FinishArch.h"
#include "game/scenery/ParallaxLayer.h"
#include "game/scenery/WorldDresser.h"
#include "game/scenery/WorldTheme.h"

namespace Game {

void RegisterSceneryTypes() {
  Engine::TypeRegistry::Register<FinishArch>();
  Engine::TypeRegistry::Register<ParallaxLayer>();
  Engine::TypeRegistry::Register<WorldDresser>();
  Engine::TypeRegistry::Register<WorldTheme>();
}

}  // namespace Game
