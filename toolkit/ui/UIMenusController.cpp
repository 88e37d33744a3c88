/*
 * Links the menus below it to itself, sets which one is visible at the start and passes the back
 * key to them. The menus report back through PushPopup and PopPopup from their own Show and Hide,
 * so the stack is not edited by the code here that shows or hides them.
 */
#include "toolkit/ui/UIMenusController.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace Toolkit::UI {

void UIMenusController::InitSubMenus() {
  std::vector<UIMenuBase*> found;
  sceneObject().GetComponentsInChildren<UIMenuBase>(found, true);
  AllSubMenus.assign(found.begin(), found.end());
  for (auto& menu : AllSubMenus)
    if (UIMenuBase* m = menu.Get()) InitSubMenu(*m);
}

void UIMenusController::InitSubMenu(UIMenuBase& menu) { menu.SetMenuController(this); }

void UIMenusController::HideAll() { HideAllExcept(nullptr); }

void UIMenusController::HideAllExcept(UIMenuBase* except) {
  for (auto& menu : AllSubMenus)
    if (UIMenuBase* m = menu.Get(); m && m != except) m->Hide();
}

void UIMenusController::PushPopup(UIMenuBase* popup) { popupStack.emplace_back(popup); }

void UIMenusController::PopPopup(UIMenuBase* popup) {
  std::erase_if(popupStack, [popup](const Engine::Ref<UIMenuBase>& m) { return m.Get() == popup; });
}

void UIMenusController::Awake() {
  // The menus must know their controller before the first Show or Hide, or the stack would miss
  // those calls.
  InitSubMenus();
  if (UIMenuBase* menu = defaultMenu.Get()) {
    menu->Show();
    // The default menu is left out, since hiding it would take it off the stack it has just
    // joined.
    HideAllExcept(menu);
  } else {
    HideAll();
  }
}

void UIMenusController::Update() {
  if (!Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) return;
  // A menu that hides itself changes the stack under the walk; walk a copy.
  walk_ = popupStack;
  // The walk goes from newest to oldest and stops at the first menu that accepts, so one key
  // release closes at most one menu through OnBack.
  for (auto it = walk_.rbegin(); it != walk_.rend(); ++it)
    if (UIMenuBase* m = it->Get(); m && m->OnBack()) break;
}

void UIMenusController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "defaultMenu", defaultMenu);
}

}  // namespace Toolkit::UI
