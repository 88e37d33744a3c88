#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "game/ui/UIMenu.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

/// The title screen: the level about to be played, the best score, the level of the day's best,
/// the stars of every level, the version and the switches, which write straight to the player's
/// settings. Its start control starts the run; its daily control, the level of the day.
class UIMainMenu final : public UIMenu {
  AIRTURN_OBJECT(UIMainMenu, UIMenu)

 public:
  Engine::Ref<Toolkit::TextWrapper> version;  ///< every widget may be absent
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> level;
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> bestScore;
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> stars;  ///< the total of every level's best
  Engine::Ref<Engine::UI::Toggle> vibrationToggle;
  Engine::Ref<Engine::UI::Toggle> soundsToggle;
  Engine::Ref<Engine::UI::Toggle> ghostsToggle;  ///< the best run's ghost rides along
  Engine::Ref<Toolkit::TextWrapper> dailyBest;   ///< the level of the day's best today

  /// The switches take the stored settings.
  void OnSetup() override;
  void Show() override;
  void StartGame();
  /// Plays the level of the day.
  void StartDaily();
  void ToggleVibrate(bool on);
  void ToggleAudio(bool on);
  void ToggleGhosts(bool on);

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void ShowDailyBest();
};

}  // namespace Game
