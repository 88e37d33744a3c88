#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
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
};

}  // namespace Game
