/*
 * Raises onHold once when a press lasts longer than holdDuration. holdTime carries the state
 * between the pointer handlers and Update: the time of the press, or -1 when none is pending.
 */
#include "toolkit/ui/UIHoldButton.h"

#include "engine/core/Time.h"

namespace Toolkit::UI {

void UIHoldButton::OnPointerDown(const Engine::UI::PointerEventData&) {
  holdTime = Engine::Time::time();
}

void UIHoldButton::OnPointerUp(const Engine::UI::PointerEventData&) { holdTime = -1; }

void UIHoldButton::Update() {
  if (holdTime >= 0 && Engine::Time::time() - holdTime > holdDuration) {
    // Cleared before the event, so one press cannot raise it again on later frames.
    holdTime = -1;
    onHold.Invoke();
  }
}

void UIHoldButton::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "holdDuration", holdDuration);
  Engine::Field(v, "onHold", onHold);
}

}  // namespace Toolkit::UI
