/*
 * Tracks whether a control is held down and turns that, together with its own flag and the canvas
 * groups, into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Combined(sceneObject()).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) {
  // A press on a control that cannot be used is recorded as no press.
  pressed_ = IsInteractable();
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

// Repeated each frame because the flag, the colours or a group above can change without any call
// here.
void Selectable::Update() { ApplyTint(); }

// Clearing the press keeps the control from coming back in its pressed colour.
void Selectable::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!interactable || !CanvasGroup::Combined(sceneObject()).interactable)
    g->tint = disabledColor;
  else
    g->tint = pressed_ ? pressedColor : normalColor;
}

void Selectable::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "interactable", interactable);
  Field(v, "targetGraphic", targetGraphic);
  Field(v, "normalColor", normalColor);
  Field(v, "pressedColor", pressedColor);
  Field(v, "disabledColor", disabledColor);
}

}  // namespace Engine::UI
