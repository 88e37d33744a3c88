/*
 * Applies the feed's current frame to the input state, and leaves the state untouched outside the
 * recorded frames.
 */
#include "game/replay/ReplayInput.h"

#include "engine/render/Screen.h"

namespace Game {

void ReplayInput::Poll(Engine::InputState& state) {
  const ReplayFrame* frame = feed_->current();
  if (!frame) return;
  const glm::vec2 scale = glm::vec2(Engine::Screen::size()) / glm::vec2(feed_->replay().screen);
  frame->Apply(state, scale);
}

}  // namespace Game
