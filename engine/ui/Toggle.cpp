/*
 * Holds a switch's value and shows it through a graphic; clicks and SetIsOn both go through
 * SetIsOnWithoutNotify, so the checkmark is already right when listeners run.
 */
#include "engine/ui/Toggle.h"

namespace Engine::UI {

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool value) {
  // Also stops a listener that sets the same value from recursing.
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() { ShowCheckmark(); }

void Toggle::ShowCheckmark() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

void Toggle::Reflect(FieldVisitor& v) {
  Base::Reflect(v);
  Field(v, "isOn", isOn);
  Field(v, "graphic", graphic);
  Field(v, "onValueChanged", onValueChanged);
}

void Toggle::DeclareMethods(MethodList& m) { m.Add("SetIsOn", &Toggle::SetIsOn); }

}  // namespace Engine::UI
