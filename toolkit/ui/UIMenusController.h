#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "toolkit/ui/UIMenuBase.h"

namespace Toolkit::UI {

/// Finds every menu below it when it is created, shows the default one (hiding the others, or
/// all of them without a default), keeps the shown menus in a stack and gives each release of
/// the back key to the newest shown menu that hides on back.
class UIMenusController : public Engine::Behaviour {
  AIRTURN_OBJECT(UIMenusController, Engine::Behaviour)

 public:
  Engine::Ref<UIMenuBase> defaultMenu;
  /// Every menu found at creation, depth first, inactive ones and the controller's own included.
  std::vector<Engine::Ref<UIMenuBase>> AllSubMenus;
  /// The shown menus, oldest first; a menu shown twice is in it twice.
  std::vector<Engine::Ref<UIMenuBase>> popupStack;

  void InitSubMenus();
  virtual void InitSubMenu(UIMenuBase& menu);
  void HideAll();
  void HideAllExcept(UIMenuBase* except);
  void PushPopup(UIMenuBase* popup);
  /// Removes every entry of `popup`.
  void PopPopup(UIMenuBase* popup);

  void Awake() override;
  void Update() override;
  void Reflect(Engine::FieldVisitor& v) override;

 private:
  std::vector<Engine::Ref<UIMenuBase>> walk_;  // the stack as the back key found it
};

}  // namespace Toolkit::UI
