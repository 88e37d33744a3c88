#pragma once
#include <cstdint>
#include <optional>

#include "engine/anim/AnimationController.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/flow/RotationStep.h"
#include "game/rider/ScoreType.h"
#include "game/ui/UIMenu.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Game {

class Player;

/// The screen over a run: level, score, the turns counted in the air (each new whole turn pulses
/// once; a landing confirms them with the coins they paid and names itself), and the retry and skip
/// controls while the rider is dying in a run not yet won.
class UICoreGame final : public UIMenu {
  AIRTURN_OBJECT(UICoreGame, UIMenu)

 public:
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> level;
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> score;
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> rotationCounter;  ///< degrees, whole turns
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> rotationCoins;
  /// Names each confirmed landing ("FLIP_2", "NICE_LANDING", ...); may be absent.
  Engine::Ref<Toolkit::Localization::LocalizedText> landingName;
  /// Receives "UpdateRotation", "ConfirmRotation" and "Reset".
  Engine::Ref<Engine::AnimationController> rotationAnim;
  Engine::Ref<Engine::SceneObject> retryButton;
  Engine::Ref<Engine::SceneObject> skipButton;  ///< shown while dying when a skip is allowed
  Engine::Ref<Toolkit::UI::UIIncrementableCounter> skipCost;
  /// The largest rotation shown since the last reset, in degrees; 0 when nothing is shown.
  float currentDisplayRot = 0;

  /// Follows the run's score.
  void OnSetup() override;
  /// Follows the current rider's landings and death; hides the dying controls.
  void Show() override;
  void UpdateRotation();
  void OnPlayerLand(const std::optional<RotationStep>& step);
  void OnScore(int32_t s, Engine::Ref<Engine::SceneObject> obj, ScoreType type);
  void OnDying();
  void Retry();
  void Skip();

  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  Player* CurrentPlayer() const;
  void SetRotationTrigger(const char* name);
};

}  // namespace Game
