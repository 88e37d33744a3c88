/*
 * Plays a time-sorted list of events into the frame's input state. The builder calls all go
 * through Add, which keeps the list in order, and Poll hands over the events that have come due,
 * moving next_ past each one. Down and Move remember a position per finger, because Up and Cancel
 * events carry none.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {
// Frame times are sums of doubles; an event authored at k/60 s must not slip a frame.
constexpr double kTimeTolerance = 1e-9;
}  // namespace

ScriptedInput& ScriptedInput::Add(Event event) {
  // Delivered events are of no more use; dropping them keeps a bot's endless script in one buffer.
  events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(next_));
  next_ = 0;
  // The search finds the first later event, so equal times keep the order of the calls: adding
  // time 2 to 1, 2, 2, 3 inserts before the 3.
  const auto pos =
      std::upper_bound(events_.begin() + static_cast<std::ptrdiff_t>(next_), events_.end(),
                       event.time, [](double t, const Event& e) { return t < e.time; });
  events_.insert(pos, event);
  return *this;
}

ScriptedInput& ScriptedInput::Down(double time, glm::vec2 position, int finger) {
  return Add({time, Kind::Down, finger, position});
}
ScriptedInput& ScriptedInput::Move(double time, glm::vec2 position, int finger) {
  return Add({time, Kind::Move, finger, position});
}
ScriptedInput& ScriptedInput::Up(double time, int finger) { return Add({time, Kind::Up, finger}); }
ScriptedInput& ScriptedInput::Cancel(double time, int finger) {
  return Add({time, Kind::Cancel, finger});
}
ScriptedInput& ScriptedInput::KeyDown(double time, KeyCode key) {
  return Add({time, Kind::KeyDown, 0, {}, key});
}
ScriptedInput& ScriptedInput::KeyUp(double time, KeyCode key) {
  return Add({time, Kind::KeyUp, 0, {}, key});
}

ScriptedInput& ScriptedInput::Type(double time, std::string text) {
  return Add({time, Kind::Type, 0, {}, KeyCode::None, std::move(text)});
}

void ScriptedInput::Poll(InputState& state) {
  const double now = Time::unscaledTime() + kTimeTolerance;
  while (next_ < events_.size() && events_[next_].time <= now) Deliver(events_[next_++], state);
}

void ScriptedInput::Deliver(const Event& e, InputState& state) {
  // A finger not seen before gets a new entry at (0, 0), which is what an Up without an earlier
  // Down reports. Key and text events carry finger 0 and leave its position unchanged.
  glm::vec2& last = lastPosition_[e.finger];
  const bool pointer = e.finger == 0;
  switch (e.kind) {
    case Kind::Down:
      last = e.position;
      state.TouchDown(e.finger, last);
      if (pointer) state.PointerDown(last);
      break;
    case Kind::Move:
      last = e.position;
      state.TouchMove(e.finger, last);
      if (pointer) state.PointerMove(last);
      break;
    case Kind::Up:
      state.TouchUp(e.finger, last);
      if (pointer) state.PointerUp(last);
      break;
    case Kind::Cancel:
      state.TouchCancel(e.finger);
      // The pointer has no cancelled state, so a cancelled finger 0 releases the button where it
      // last was.
      if (pointer) state.PointerUp(last);
      break;
    case Kind::KeyDown: state.KeyDown(e.key); break;
    case Kind::KeyUp: state.KeyUp(e.key); break;
    case Kind::Type: state.TypeText(e.text); break;
  }
}

}  // namespace Engine
