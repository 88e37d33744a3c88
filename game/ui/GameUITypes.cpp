#include "game/ui/GameUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDebugToggle.h"
#include "game/ui/UIMenu.h"

namespace Game {

void RegisterGameUITypes() {
  Engine::TypeRegistry::Register<UIMenu>();
  Engine::TypeRegistry::Register<UIDebugToggle>();
  Engine::TypeRegistry::Register<UIDebug>();
}

}  // namespace Game
