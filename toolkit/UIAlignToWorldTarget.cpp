/*
 * Moves a RectTransform over another object's Transform, in Start and then on each Update while
 * `keepAligned` is set.
 */
#include "toolkit/UIAlignToWorldTarget.h"

#include "engine/core/Log.h"
#include "toolkit/UIUtils.h"
#include "toolkit/core/ComponentsUtils.h"

namespace Toolkit {

void UIAlignToWorldTarget::Align() {
  Engine::UI::RectTransform* r = rectTransform.Get();
  const Engine::Transform* t = target.Get();
  // Both references are read afresh on each call, so a target assigned later is picked up by the
  // next aligned frame.
  if (r && t) UIUtils::AlignToWorldObject(*t, *r);
}

void UIAlignToWorldTarget::Start() {
  if (!ComponentsUtils::GetRequiredComponent(*this, rectTransform))
    Engine::Log::Error("UIAlignToWorldTarget needs a RectTransform on " + sceneObject().name(),
                       &sceneObject());
  Align();
}

void UIAlignToWorldTarget::Update() {
  if (keepAligned) Align();
}

void UIAlignToWorldTarget::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "target", target);
  Engine::Field(v, "keepAligned", keepAligned);
}

}  // namespace Toolkit
