/*
 * Hands the game's screen and widget classes to the engine's type registry, one Register call per
 * class, all in a single function. It keeps no state, takes no input and returns nothing, so the
 * list of calls is all there is to maintain.
 */
#include "game/ui/GameUITypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ui/UIBestScorePanel.h"
#include "game/ui/UIClickSound.h"
#include "game/ui/UICoins.h"
#include "game/ui/UIControlsHint.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIDebug.h"
#include "game/ui/UIDebugToggle.h"
#include "game/ui/UIDisplayOnTouch.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UILanguageButton.h"
#include "game/ui/UILevelSectionsProgression.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIMenu.h"
#include "game/ui/UIMoveToTarget.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIRootController.h"
#include "game/ui/UISection.h"
#include "game/ui/UIVictory.h"

namespace Game {

// A new widget needs both an include above, which gives the template the complete class, and a
// line here. UIMenu goes in ahead of UICoreGame, which derives from it.
void RegisterGameUITypes() {
  Engine::TypeRegistry::Register<UIMenu>();
  Engine::TypeRegistry::Register<UIClickSound>();
  Engine::TypeRegistry::Register<UIRootController>();
  Engine::TypeRegistry::Register<UIMainMenu>();
  Engine::TypeRegistry::Register<UICoreGame>();
  Engine::TypeRegistry::Register<UIGameOver>();
  Engine::TypeRegistry::Register<UIVictory>();
  Engine::TypeRegistry::Register<UIDebugToggle>();
  Engine::TypeRegistry::Register<UIDebug>();
  Engine::TypeRegistry::Register<UIPausePanel>();
  Engine::TypeRegistry::Register<UIHud>();
  Engine::TypeRegistry::Register<UICoins>();
  Engine::TypeRegistry::Register<UIMoveToTarget>();
  Engine::TypeRegistry::Register<UIBestScorePanel>();
  Engine::TypeRegistry::Register<UILevelSectionsProgression>();
  Engine::TypeRegistry::Register<UISection>();
  Engine::TypeRegistry::Register<UIDisplayOnTouch>();
  Engine::TypeRegistry::Register<UIControlsHint>();
  Engine::TypeRegistry::Register<UILanguageButton>();
}

}  // namespace Game
