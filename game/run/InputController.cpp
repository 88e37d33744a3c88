/*
 * Follows one touch from press to release and makes at most one listener call per frame.
 * downValid_ is the only state kept between frames: an unblocked press sets it, and an end or a
 * loss clears it. The listener is looked up anew for each call, so a touch carries on with
 * whichever state is current.
 */
#include "game/run/InputController.h"

#include "engine/input/Input.h"
#include "game/run/CoreController.h"
#include "toolkit/UIUtils.h"

namespace Game {

using Engine::Input;
using Engine::TouchPhase;

glm::vec2 InputController::GetTouchPos() {
  return Input::touchCount() > 0 ? Input::GetTouch(0).position : glm::vec2(0.0f);
}

bool InputController::TouchDown() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
}

bool InputController::TouchHold() {
  // Touch 0 may be read only when there is at least one touch.
  if (Input::touchCount() == 0) return false;
  const TouchPhase p = Input::GetTouch(0).phase;
  return p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

bool InputController::TouchUp() {
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Ended;
}

bool InputController::TouchLost() {
  return Input::touchCount() == 0 || Input::GetTouch(0).phase == TouchPhase::Cancelled;
}

void InputController::Update() {
  CoreController* c = core.Get();
  const glm::vec2 pos = GetTouchPos();
  IInputsListener* listener = nullptr;
  // The touch first: the UI raycast behind IsInputBlocked allocates.
  if (TouchDown() && !Toolkit::UIUtils::IsInputBlocked(pos)) {
    if (c && (listener = c->GetCurrentInputsListener())) listener->InputDown({pos, 0});
    // Set even when no listener took the press, so a listener that appears mid-touch still
    // receives the moves and the end.
    downValid_ = true;
  } else if (downValid_) {
    if (TouchHold()) {
      if (c && (listener = c->GetCurrentInputsListener())) listener->InputMove({pos, 0});
    } else if (TouchUp()) {
      // Cleared before the call, so the listener already sees the touch as finished.
      downValid_ = false;
      if (c && (listener = c->GetCurrentInputsListener())) listener->InputUp();
    } else if (TouchLost()) {
      downValid_ = false;
      if (c && (listener = c->GetCurrentInputsListener())) listener->InputCancel();
    }
  }
}

void InputController::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "core", core);
}

}  // namespace Game
