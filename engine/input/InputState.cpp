/*
 * Turns raw touch, pointer and key reports into phases and one-frame edges. BeginFrame must run
 * before a frame's reports, since it drops finished touches and clears the edges they set. Touches
 * are matched by the back-end's source number, while readers see a small finger id assigned here.
 * An end that arrives in the frame a touch began is held back until the next BeginFrame.
 */
#include "engine/input/InputState.h"

#include <algorithm>

namespace Engine {

Touch InputState::touch(int index) const {
  if (index < 0 || index >= touchCount()) return Touch{};
  return touches_[static_cast<std::size_t>(index)].touch;
}

void InputState::BeginFrame() {
  // Removal must precede the loop below, or a deferred end would be erased in the frame that
  // should show it.
  std::erase_if(touches_, [](const Tracked& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Cancelled;
  });
  for (Tracked& t : touches_) {
    // A tap within one frame reads Began now, Ended in the next frame, and is gone in the one
    // after.
    t.touch.phase = t.deferredEnd.value_or(TouchPhase::Stationary);
    t.deferredEnd.reset();
  }
  pointerPressed_ = pointerReleased_ = false;
  pressed_.reset();
  released_.reset();
  typed_.clear();
}

InputState::Tracked* InputState::Find(int64_t source) {
  for (Tracked& t : touches_)
    if (t.source == source) return &t;
  return nullptr;
}

int InputState::FreeFingerId() const {
  // Takes the lowest id not in use: with fingers 0 and 1 down, lifting 0 lets a later touch take 0
  // again.
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(),
                                  [id](const Tracked& t) { return t.touch.fingerId == id; });
    if (!used) return id;
  }
}

void InputState::TouchDown(int64_t source, glm::vec2 position) {
  // A second down for a finger already listed is a back-end glitch: keep the first touch.
  if (Tracked* t = Find(source)) {
    t->touch.position = position;
    return;
  }
  touches_.push_back(Tracked{Touch{FreeFingerId(), position, TouchPhase::Began}, source, {}});
}

void InputState::TouchMove(int64_t source, glm::vec2 position) {
  Tracked* t = Find(source);
  if (!t || t->deferredEnd || position == t->touch.position) return;
  t->touch.position = position;
  // A touch that began this frame gets the new position but keeps Began.
  if (t->touch.phase == TouchPhase::Stationary) t->touch.phase = TouchPhase::Moved;
}

void InputState::TouchUp(int64_t source, glm::vec2 position) {
  if (Tracked* t = Find(source)) t->touch.position = position;
  End(source, TouchPhase::Ended);
}

void InputState::TouchCancel(int64_t source) { End(source, TouchPhase::Cancelled); }

void InputState::End(int64_t source, TouchPhase phase) {
  Tracked* t = Find(source);
  // The first end wins; a later up or cancel for the same touch changes nothing.
  if (!t || t->deferredEnd || t->touch.phase == TouchPhase::Ended ||
      t->touch.phase == TouchPhase::Cancelled)
    return;
  if (t->touch.phase == TouchPhase::Began) {
    t->deferredEnd = phase;
  } else {
    t->touch.phase = phase;
  }
}

void InputState::PointerDown(glm::vec2 position) {
  pointerPosition_ = position;
  if (pointerHeld_) return;
  // Down and up within one frame leave both edges set and the button not held.
  pointerHeld_ = pointerPressed_ = true;
}

void InputState::PointerUp(glm::vec2 position) {
  pointerPosition_ = position;
  if (!pointerHeld_) return;
  pointerHeld_ = false;
  pointerReleased_ = true;
}

void InputState::KeyDown(KeyCode key) {
  // Count is also the size of the bitsets, so testing it would throw. A key already held is
  // ignored, which keeps auto-repeat from setting the pressed edge again.
  if (key == KeyCode::None || key == KeyCode::Count || held_.test(Index(key))) return;
  held_.set(Index(key));
  pressed_.set(Index(key));
}

void InputState::KeyUp(KeyCode key) {
  if (key == KeyCode::None || key == KeyCode::Count || !held_.test(Index(key))) return;
  held_.reset(Index(key));
  released_.set(Index(key));
}

void InputState::ReleaseAll() {
  for (Tracked& t : touches_) End(t.source, TouchPhase::Cancelled);
  PointerUp(pointerPosition_);
  // The held keys must be copied into the released edges before they are cleared, so that readers
  // still see them come up.
  released_ |= held_;
  held_.reset();
}

}  // namespace Engine
