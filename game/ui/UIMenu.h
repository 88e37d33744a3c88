#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "toolkit/ui/UIIncrementableCounter.h"
#include "toolkit/ui/UIMenuBase.h"

namespace Game {

class AppController;

/// A game screen: a menu that knows the application controller, handed over once by the UI root.
class UIMenu : public Toolkit::UI::UIMenuBase {
  AIRTURN_OBJECT(UIMenu, Toolkit::UI::UIMenuBase)

 public:
  Engine::Ref<AppController> appController;  ///< set by `Setup`, never authored

  /// Stores the controller, then lets the screen prepare itself.
  void Setup(AppController* controller);
  /// The screen's own preparation; nothing for a plain menu.
  virtual void OnSetup() {}

 protected:
  /// The run's score so far; 0 without a controller to ask.
  int64_t RunScore() const;
  /// Gives the screen's level counter its authored format, or during the level of the day,
  /// which is none of the player's levels, the daily text in its place; true when it changed
  /// (the counter must then be drawn again).
  bool UseLevelFormat(Toolkit::UI::UIIncrementableCounter& counter);

 private:
  std::string levelFormat_;  // as authored
};

}  // namespace Game
