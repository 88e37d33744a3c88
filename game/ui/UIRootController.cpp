/*
 * Gives the screens their controller and turns the events of the app and the run into screen
 * switches. `Awake` sets the screens up before it subscribes and before `Start` shows the main
 * menu, so a screen already has its controller when it is first shown from here.
 */
#include "game/ui/UIRootController.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/run/AppController.h"
#include "game/run/CoreController.h"
#include "game/ui/UICoreGame.h"
#include "game/ui/UIGameOver.h"
#include "game/ui/UIHud.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIVictory.h"
#include "toolkit/ui/UIMenusController.h"

namespace Game {

void UIRootController::InitSubMenus() {
  std::vector<UIMenu*> menus;
  sceneObject().GetComponentsInChildren<UIMenu>(menus, true);
  // `Awake` calls this before it checks the controller, so a screen's `OnSetup` can run with none.
  for (UIMenu* menu : menus) menu->Setup(appController.Get());
}

void UIRootController::SwitchTo(UIMenu* screen) {
  // An absent screen skips only the showing; `HideAllExcept` is still called, with null.
  if (screen) screen->Show();
  if (auto* menus = sceneObject().GetComponent<Toolkit::UI::UIMenusController>())
    menus->HideAllExcept(screen);
}

void UIRootController::OnGameExited() { SwitchTo(mainMenu.Get()); }
void UIRootController::OnCoreGameStarted() { SwitchTo(coreGame.Get()); }
void UIRootController::OnGameOver() { SwitchTo(gameOver.Get()); }
void UIRootController::OnGameWon() { SwitchTo(victory.Get()); }

void UIRootController::Awake() {
  InitSubMenus();
  AppController* app = appController.Get();
  // The HUD gets the controller on its own and is not the target of any switch.
  if (UIHud* display = hud.Get()) display->Setup(app);
  if (!app) {
    Engine::Log::Error("UIRootController has no appController: the screens never switch",
                       &sceneObject());
    return;
  }
  app->onGameExited.AddListener([this] { OnGameExited(); }, this);
  // The victory screen waits for the record's update, so it follows the level being cleared
  // rather than the run being won.
  app->onLevelCleared.AddListener([this] { OnGameWon(); }, this);
  // Read once, here: a core game assigned after `Awake` would not be listened to. Without one, the
  // exit and the cleared level still switch screens.
  if (CoreController* core = app->coreGame.Get()) {
    core->onGameStarted.AddListener([this] { OnCoreGameStarted(); }, this);
    core->onGameOver.AddListener([this] { OnGameOver(); }, this);
  }
}

void UIRootController::Start() {
  if (UIMainMenu* menu = mainMenu.Get()) menu->Show();
}

void UIRootController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "appController", appController);
  Engine::Field(v, "mainMenu", mainMenu);
  Engine::Field(v, "coreGame", coreGame);
  Engine::Field(v, "gameOver", gameOver);
  Engine::Field(v, "victory", victory);
  Engine::Field(v, "hud", hud);
}

}  // namespace Game
