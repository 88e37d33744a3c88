/*
 * Polls the pointer every frame, moves this object to it and passes press changes to the hand's
 * animation. `isShown` holds the last state sent, so `Update` writes the bool only when it
 * changes.
 */
#include "game/ui/UIDisplayOnTouch.h"

#include "engine/input/Input.h"
#include "game/ui/UIWorldPlacement.h"

namespace Game {

void UIDisplayOnTouch::SetShown(bool shown) {
  isShown = shown;
  if (Engine::AnimationController* a = humanHandAnim.Get()) a->SetBool("IsVisible", shown);
}

void UIDisplayOnTouch::Start() { SetShown(false); }

void UIDisplayOnTouch::Update() {
  const Game::CoreDef* def = CoreDef.Get();
  if (def && def->showHumanHand) {
    const bool pressed = Engine::Input::GetPointerButton();
    // Pointer pixels are world units on a screen-space canvas.
    PlaceAtWorldPosition(*this, glm::vec3(Engine::Input::pointerPosition(), 0.0f));
    if (pressed != isShown) SetShown(pressed);
  } else if (isShown) {
    // Reached when the definitions are missing or the switch goes off mid-touch.
    SetShown(false);
  }
}

void UIDisplayOnTouch::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "CoreDef", CoreDef);
  Engine::Field(v, "humanHandAnim", humanHandAnim);
}

}  // namespace Game
