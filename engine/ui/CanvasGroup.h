#pragma once
#include "engine/core/Component.h"

namespace Engine::UI {

/// Settings for a whole subtree of UI elements: its alpha multiplies every graphic below,
/// `interactable` false turns every control below off, `blocksRaycasts` false lets touches
/// pass through every graphic below. Nested groups combine (alphas multiply; a false wins).
class CanvasGroup final : public Component {
  AIRTURN_OBJECT(CanvasGroup, Component)

 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  /// What the groups at and above `object` say together.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Combined(const SceneObject& object);

  void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine::UI
