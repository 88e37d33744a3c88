/*
 * Shows and hides a menu's object, with an animation where the animator offers one. Show and Hide
 * raise their event, tell the controller so that its stack follows, and set one trigger after
 * clearing the opposite one. Trigger names are looked up among the animator's parameters first,
 * and the result of that look-up decides whether Hide animates or deactivates the object directly.
 */
#include "toolkit/ui/UIMenuBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "toolkit/ui/UIMenusController.h"

namespace Toolkit::UI {

std::optional<int32_t> UIMenuBase::GetAnimParameter(const std::string& name) const {
  const Engine::AnimationController* a = animator.Get();
  if (!a || !a->sceneObject().activeSelf()) return std::nullopt;
  for (std::size_t i = 0; i < a->parameterCount(); ++i) {
    const Engine::AnimationParameterInfo p = a->parameter(i);
    if (p.name == name) return p.hash;
  }
  return std::nullopt;
}

void UIMenuBase::ResetTrigger(const std::string& id) {
  // A hash is found only with an animator present, so the dereference needs no check of its own.
  if (const auto hash = GetAnimParameter(id)) animator->ResetTrigger(*hash);
}

void UIMenuBase::SetTrigger(const std::string& id) {
  if (const auto hash = GetAnimParameter(id)) animator->SetTrigger(*hash);
}

void UIMenuBase::Show() {
  // Activation comes first because GetAnimParameter finds nothing while the animator's object is
  // inactive; on a shared object the Show trigger would be lost.
  sceneObject().SetActive(true);
  if (Engine::SceneObject* extra = toEnableOnShow.Get()) extra->SetActive(true);
  ResetTrigger("Hide");
  SetTrigger("Show");
  onShow.Invoke(sceneObject().name());
  // A menu outside any controller shows and hides all the same; only the stack misses it.
  if (UIMenusController* c = menuController.Get())
    c->PushPopup(this);
  else
    Engine::Log::Warning("Menu " + sceneObject().name() + " has no menu controller",
                         &sceneObject());
}

// There is no test for being shown, so hiding a hidden menu still raises onHide. Listeners and the
// controller run before the object can be deactivated.
void UIMenuBase::Hide() {
  onHide.Invoke(sceneObject().name());
  if (UIMenusController* c = menuController.Get())
    c->PopPopup(this);
  else
    Engine::Log::Warning("Menu " + sceneObject().name() + " has no menu controller",
                         &sceneObject());
  ResetTrigger("Show");
  // With a Hide parameter the object stays active so the animation can play, and DisableNow has to
  // end it. An inactive animator object yields no hash, so the menu is then deactivated here.
  if (const auto hash = GetAnimParameter("Hide"))
    animator->SetTrigger(*hash);
  else
    sceneObject().SetActive(false);
}

bool UIMenuBase::OnBack() {
  // Returning false lets the controller offer the key to the next older menu.
  if (!hideOnBack) return false;
  Hide();
  return true;
}

void UIMenuBase::DisableNow() { sceneObject().SetActive(false); }

void UIMenuBase::OnInteraction(const std::string& interactionId) {
  onInteraction.Invoke(sceneObject().name(), interactionId);
}

void UIMenuBase::SetMenuController(UIMenusController* controller) { menuController = controller; }

void UIMenuBase::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "animator", animator);
  Engine::Field(v, "toEnableOnShow", toEnableOnShow);
  Engine::Field(v, "hideOnBack", hideOnBack);
  Engine::Field(v, "onShow", onShow);
  Engine::Field(v, "onHide", onHide);
  Engine::Field(v, "onInteraction", onInteraction);
}

void UIMenuBase::DeclareMethods(Engine::MethodList& m) {
  m.Add("Show", &UIMenuBase::Show);
  m.Add("Hide", &UIMenuBase::Hide);
  m.Add("DisableNow", &UIMenuBase::DisableNow);
  m.Add("OnInteraction", &UIMenuBase::OnInteraction);
}

}  // namespace Toolkit::UI
