/*
 * Moves a RectTransform over a fixed world point, in Start and then on each Update while
 * `keepAligned` is set.
 */
#include "toolkit/UIAlignToWorldPosition.h"

#include "engine/core/Log.h"
#include "toolkit/UIUtils.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit {

void UIAlignToWorldPosition::AlignNow() {
  // Does nothing while the reference is empty, so a call before Start or after a failed lookup is
  // harmless.
  if (Engine::UI::RectTransform* r = rectTransform.Get())
    UIUtils::AlignToWorldPosition(targetPosition, *r);
}

void UIAlignToWorldPosition::Start() {
  if (!ComponentsUtils::GetRequiredComponent(*this, rectTransform))
    Engine::Log::Error("UIAlignToWorldPosition needs a RectTransform on " + sceneObject().name(),
                       &sceneObject());
  AlignNow();
}

void UIAlignToWorldPosition::Update() {
  if (keepAligned) AlignNow();
}

void UIAlignToWorldPosition::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  // `rectTransform` is left out because Start looks it up.
  Engine::Field(v, "targetPosition", targetPosition);
  Engine::Field(v, "keepAligned", keepAligned);
}

void UIAlignToWorldPosition::DeclareMethods(Engine::MethodList& m) {
  m.Add("AlignNow", &UIAlignToWorldPosition::AlignNow);
}

}  // namespace Toolkit
