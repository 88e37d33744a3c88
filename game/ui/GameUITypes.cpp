#include "game/ui/GameUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIMenu.h"

namespace Game {

void RegisterGameUITypes() { Engine::TypeRegistry::Register<UIMenu>(); }

}  // namespace Game
