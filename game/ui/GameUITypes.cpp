#include "game/ui/GameUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UIVictory.h"

namespace Game {

void RegisterGameUITypes() {
  Engine::TypeRegistry::Register<UIMenu>();
  Engine::TypeRegistry::Register<UIRootController>();
  Engine::TypeRegistry::Register<UIMainMenu>();
  Engine::TypeRegistry::Register<UICoreGame>();
  Engine::TypeRegistry::Register<UIGameOver>();
  Engine::TypeRegistry::Register<UIVictory>();
}

}  // namespace Game
