#pragma once
#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/CoreDef.h"

namespace Game {

/// The touch hint: a hand that follows the pointer and shows while the screen is touched, when
/// the definitions ask for it (`showHumanHand`). Turning the switch off hides it.
class UIDisplayOnTouch final : public Engine::Behaviour {
  AIRTURN_OBJECT(UIDisplayOnTouch, Engine::Behaviour)

 public:
  Engine::Ref<Game::CoreDef> CoreDef;
  Engine::Ref<Engine::AnimationController> humanHandAnim;  ///< takes the bool "IsVisible"
  bool isShown = false;

  void Start() override;
  void Update() override;

  void Reflect(Engine::FieldVisitor& v) override;

 private:
  void SetShown(bool shown);
};

}  // namespace Game
