/*
 * Passes a pointer click on to the button's listeners, but only while it is interactable.
 */
#include "engine/ui/PushButton.h"

namespace Engine::UI {

void PushButton::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

void PushButton::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "onClick", onClick);
}

}  // namespace Engine::UI
