#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"

namespace Toolkit::UI {

class UIMenusController;

/// Invoked with the menu's name.
using UIMenuEvent = Engine::EventList<std::string>;
/// Invoked with the menu's name and an interaction id.
using UIMenuInteractionEvent = Engine::EventList<std::string, std::string>;

/// A screen or popup. Showing and hiding go through the animation controller's "Show" and
/// "Hide" triggers when it has them (a hide animation ends with `DisableNow`); without them the
/// menu's object is simply activated or deactivated. Every show and hide is reported to the
/// controller that registered the menu, which keeps the stack of shown menus.
class UIMenuBase : public Engine::Behaviour {
  AIRTURN_OBJECT(UIMenuBase, Engine::Behaviour)

 public:
  Engine::Ref<Engine::AnimationController> animator;
  Engine::Ref<Engine::SceneObject> toEnableOnShow;  ///< activated on every show, never deactivated
  bool hideOnBack = false;
  UIMenuEvent onShow;
  UIMenuEvent onHide;
  UIMenuInteractionEvent onInteraction;
  Engine::Ref<UIMenusController> menuController;  ///< set by the controller

  /// The hash of the animator's first parameter called `name`, whatever its kind; none without
  /// an animator, when the animator's own object is inactive by its own flag, or without one.
  std::optional<int32_t> GetAnimParameter(const std::string& name) const;
  /// Resets that trigger when `GetAnimParameter(id)` finds it.
  void ResetTrigger(const std::string& id);

  virtual void Show();
  virtual void Hide();
  /// Hides the menu when `hideOnBack` (through the virtual `Hide`) and says whether it did.
  virtual bool OnBack();
  /// Deactivates the menu's object at once: the end of an authored hide animation.
  void DisableNow();
  void OnInteraction(const std::string& interactionId);
  void SetMenuController(UIMenusController* controller);

  void Reflect(Engine::FieldVisitor& v) override;
  static void DeclareMethods(Engine::MethodList& m);

 private:
  void SetTrigger(const std::string& id);
};

}  // namespace Toolkit::UI
