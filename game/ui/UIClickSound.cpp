/*
 * Plays one sound for clicks across the UI by listening to the event system's shared click event
 * while enabled.
 */
#include "game/ui/UIClickSound.h"

#include "engine/ui/UIEventSystem.h"

namespace Game {

void UIClickSound::OnEnable() {
  if (Engine::UI::UIEventSystem* events = Engine::UI::UIEventSystem::Current())
    events->onClick.AddListener([this] { click.Play(&sceneObject()); }, this);
}

// Drops the listener, whose lambda holds a raw `this`.
void UIClickSound::OnDisable() {
  if (Engine::UI::UIEventSystem* events = Engine::UI::UIEventSystem::Current())
    events->onClick.RemoveListeners(*this);
}

void UIClickSound::Reflect(Engine::FieldVisitor& v) {
  Base::Reflect(v);
  Engine::Field(v, "click", click);
}

}  // namespace Game
