/*
 * Keeps a graphic's object active in opposition to a toggle: Awake finds the toggle and subscribes
 * to it, and each change event then re-reads the toggle's state.
 */
#include "toolkit/UIToggleOffGraphic.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit {

void UIToggleOffGraphic::OnToggleChanged(bool /*value*/) {
  const Engine::UI::Toggle* t = toggle.Get();
  Engine::UI::Graphic* g = offGraphic.Get();
  if (t && g) g->sceneObject().SetActive(!t->isOn);
}

void UIToggleOffGraphic::Awake() {
  if (!ComponentsUtils::GetRequiredComponent(*this, toggle)) {
    Engine::Log::Error("UIToggleOffGraphic needs a Toggle on " + sceneObject().name(),
                       &sceneObject());
    return;
  }
  toggle->onValueChanged.AddListener([this](bool v) { OnToggleChanged(v); }, this);
  // The listener hears only later changes, so the starting state is applied here: with isOn true,
  // the graphic's object begins inactive.
  OnToggleChanged(toggle->isOn);
}

void UIToggleOffGraphic::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "offGraphic", offGraphic);
}

void UIToggleOffGraphic::DeclareMethods(Engine::MethodList& m) {
  m.Add("OnToggleChanged", &UIToggleOffGraphic::OnToggleChanged);
}

}  // namespace Toolkit
