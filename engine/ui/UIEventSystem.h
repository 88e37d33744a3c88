#pragma once
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Loop.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

/// Turns the primary pointer (the first touch, or the mouse) into UI notifications at the start
/// of each frame, after input: a press goes to the front-most graphic under it (the handler on
/// its object or the nearest parent), the release to the object that took the press, and a
/// click when the release is over the same click handler. A press also moves the selection
/// (text fields take keys while selected). A press on a window of the debug GUI is the GUI's
/// alone. Add it after the input system.
class UIEventSystem final : public LoopSystem {
 public:
  /// The event system of the current loop, or null.
  static UIEventSystem* Current();

  /// Every graphic under the event's position, front-most first (see `UISystem::Raycast`).
  void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out);
  SceneObject* selected() const { return selected_.Get(); }
  /// Selects `object` (none: nothing), notifying the old and the new selection.
  void SetSelected(SceneObject* object);

  /// Raised after a click reached a control that took it (an interactable `Selectable`).
  EventList<> onClick;

  void BeginFrame() override;

 private:
  SceneObject* FrontMost(glm::vec2 position);
  void Press(glm::vec2 position);
  void Release(glm::vec2 position);

  std::vector<RaycastResult> hits_;
  PointerEventData data_;
  Ref<SceneObject> pressed_;
  Ref<SceneObject> clickTarget_;
  Ref<SceneObject> selected_;
  bool down_ = false;
};

}  // namespace Engine::UI
