#pragma once
#include <cstdint>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "toolkit/TextWrapper.h"

namespace Game {

/// One marker of the level progress bar: current, complete, and optionally a level number.
class UISection final : public Engine::Behaviour {
  AIRTURN_OBJECT(UISection, Engine::Behaviour)

 public:
  Engine::Ref<Engine::AnimationController> anim;  ///< takes the bools "Current" and "Complete"
  Engine::Ref<Toolkit::TextWrapper> levelTxt;
  Engine::Ref<Engine::SceneObject> levelCont;  ///< shown once a number is set

  void Setup() {}
  /// Shows `level` in decimal.
  void SetLevel(int64_t level);
  void Refresh(bool current, bool complete);

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);
};

}  // namespace Game
