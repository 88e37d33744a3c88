#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIMenu.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

/// After a cleared level: the run's score counting up, the number of the level just cleared and,
/// for a score at least as good as the best, the record marker.
class UIVictory final : public UIMenu {
  AIRTURN_OBJECT(UIVictory, UIMenu)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter;  ///< may be absent
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> levelCounter;  ///< may be absent
  Engine::Ref<Engine::SceneObject> best;  ///< the new-best marker; may be absent

  /// By now the stored level has moved past the cleared one and the best score includes this
  /// run: the level shown is the stored index as it is, and an equal score is a record.
  void Show() override;
  void Continue();
  void Quit();

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Game
