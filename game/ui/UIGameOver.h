#pragma once
#include "engine/core/Ref.h"
#include "game/ui/UIMenu.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

/// After a crash: the run's score counting up and the level that was lost; its exit goes back to
/// the main menu with the same level warmed up.
class UIGameOver final : public UIMenu {
  AIRTURN_OBJECT(UIGameOver, UIMenu)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter;  ///< may be absent
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> levelCounter;  ///< may be absent

  void Show() override;
  void Quit();

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Game
