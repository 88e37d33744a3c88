#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/ui/UIMenu.h"
#include "toolkit/TextWrapper.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

/// After a cleared level: the run's score counting up, the number of the level just cleared, the
/// level's time against its par, the stars it earned and, for a score at least as good as the
/// best, the record marker. Once a launch, from the level `rateFromLevel` on, it asks for a
/// rating where the platform has a rating page.
class UIVictory final : public UIMenu {
  AIRTURN_OBJECT(UIVictory, UIMenu)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> scoreCounter;  ///< may be absent
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> levelCounter;  ///< may be absent
  Engine::Ref<Engine::SceneObject> best;  ///< the new-best marker; may be absent
  /// One object a star, in order: the first `n` are shown for `n` stars earned, the rest hidden.
  std::vector<Engine::Ref<Engine::SceneObject>> stars;
  Engine::Ref<Toolkit::TextWrapper> time;    ///< the level's time against par; may be absent
  std::string timeKey = "TIME_AGAINST_PAR";  ///< its format: {0} the time, {1} the par, seconds
  std::string noParKey = "LEVEL_TIME";       ///< the format for a level without a par: {0}
  Engine::Ref<Engine::SceneObject> rate;     ///< the Rate control; may be absent
  int64_t rateFromLevel = 5;                 ///< the first cleared level (from 1) that offers it

  /// By now the stored level has moved past the cleared one and the best score includes this
  /// run: the level shown is the stored index as it is, and an equal score is a record.
  void Show() override;
  void Continue();
  void Quit();
  /// Opens the rating page and takes the control away.
  void Rate();

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void ShowTime(double seconds, float par);
  void OfferRate(int64_t clearedLevel);

  bool rateOffered_ = false;  // this launch
};

}  // namespace Game
