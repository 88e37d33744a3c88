#pragma once
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"

namespace Toolkit {

/// On the main camera: receives the camera triggers of effects (a shake, a flash of framing).
class FXCamAnimator final : public Engine::Behaviour {
  AIRTURN_OBJECT(FXCamAnimator, Engine::Behaviour)

 public:
  Engine::Ref<Engine::AnimationController> animator;

  void Trigger(const std::string& trigger);

  void Reflect(Engine::FieldVisitor& v) override {
    Base::Reflect(v);
    Field(v, "animator", animator);
  }
  static void DeclareMethods(Engine::MethodList& m) { m.Add("Trigger", &FXCamAnimator::Trigger); }
};

}  // namespace Toolkit
