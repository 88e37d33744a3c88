#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game {

class AppController;
class UIMainMenu;
class UICoreGame;
class UIGameOver;
class UIVictory;
class UIMenu;
class UIHud;

/// Sits beside the `UIMenusController` of the screens: hands every screen the application
/// controller once, then switches screens on the run's events. A switch shows the new screen
/// first and then hides every other menu, so there is never a frame with no screen.
class UIRootController final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIRootController, Engine::Behaviour)

 public:
  Engine::Ref<AppController> appController;
  Engine::Ref<UIMainMenu> mainMenu;  ///< each screen may be absent
  Engine::Ref<UICoreGame> coreGame;
  Engine::Ref<UIGameOver> gameOver;
  Engine::Ref<UIVictory> victory;
  Engine::Ref<UIHud> hud;

  /// Sets up every game screen on this object and below, active or not.
  void InitSubMenus();
  void OnGameExited();
  void OnCoreGameStarted();
  void OnGameOver();
  void OnGameWon();

  void Awake() override;
  void Start() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void SwitchTo(UIMenu* screen);
};

}  // namespace Game
