/*
 * Packs one frame's length and input into a few bytes and plays them back. In recording, `Capture`
 * copies what changed out of the input state and `Write` stores it behind a byte of flags; in a
 * replay, `Read` unpacks and checks those bytes and `Apply` repeats the changes on an input state.
 * Unchanged values are left out, so `Write` and `Read` must be given the same previous length, and
 * one frame object must read the frames in order, as it carries the pointer over.
 */
#include "game/replay/ReplayFrame.h"

#include <bit>
#include <cmath>

#include "engine/core/StdCompat.h"
#include "engine/input/InputState.h"
#include "game/replay/ReplayReader.h"
#include "game/replay/ReplayWriter.h"

namespace Game {
namespace {

// The frame's leading byte.
enum Flag : uint8_t {
  kNewSeconds = 1 << 0,  // the length differs from the last frame's: an f32 follows
  kPointerMoved = 1 << 1,
  kPointerPressed = 1 << 2,
  kPointerReleased = 1 << 3,
  kPointerHeld = 1 << 4,
  kTouches = 1 << 5,  // a count and the touches follow
  kKeys = 1 << 6,     // a count and the key edges follow
  // Covers bits 0 to 6 above; `Read` refuses a byte with bit 7 set.
  kKnownFlags = 0x7f,
};

// A key's edges byte.
enum KeyFlag : uint8_t { kKeyPressed = 1, kKeyReleased = 2, kKeyHeld = 4, kKnownKeyFlags = 7 };
// Bounds both the key scan in `Capture` and the codes `Read` accepts.
constexpr int kKeyCodes = static_cast<int>(Engine::KeyCode::Count);
constexpr int kPhases = static_cast<int>(Engine::TouchPhase::Cancelled) + 1;

// A press and a release in one frame: whether it was held before and is held after tells the
// order, and whether it went down or up once more.
template <class Down, class Up>
void Edges(bool heldBefore, bool pressed, bool released, bool heldAfter, Down down, Up up) {
  // Held before, pressed, released and not held after gives up, down, up. Not held before but held
  // after gives down, up, down. Either way the state ends as `heldAfter` says.
  if (pressed && released) {
    if (heldBefore) {
      up();
      down();
      if (!heldAfter) up();
    } else {
      down();
      up();
      if (heldAfter) down();
    }
  } else if (pressed) {
    down();
  } else if (released) {
    up();
  }
}

// A NaN or an infinity in the bytes would otherwise reach the input state as a position.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

// On false the frame is only partly filled and must not be written; `RunRecorder::Append` stops
// the recording then.
bool ReplayFrame::Capture(const Engine::InputState& state, glm::vec2 lastPointer,
                          float frameSeconds) {
  seconds = frameSeconds;
  pointer = state.pointerPosition();
  pointerMoved = pointer != lastPointer;
  pointerPressed = state.pointerPressed();
  pointerReleased = state.pointerReleased();
  pointerHeld = state.pointerHeld();
  touchCount = 0;
  for (int i = 0; i < state.touchCount(); ++i) {
    const Engine::Touch t = state.touch(i);
    // A resting touch has nothing to repeat, and `Read` refuses this phase.
    if (t.phase == Engine::TouchPhase::Stationary) continue;
    // The finger is stored in one byte, so an id outside 0 to 255 cannot be kept.
    if (touchCount == kMaxTouches || t.fingerId < 0 || t.fingerId > 255) return false;
    touches[touchCount++] = {static_cast<uint8_t>(t.fingerId), t.phase, t.position};
  }
  keyCount = 0;
  // Starts at 1 because `Read` refuses code 0. A key that is merely held has no edge and is
  // skipped: its earlier press still stands in the replayed state.
  for (int k = 1; k < kKeyCodes; ++k) {
    const auto key = static_cast<Engine::KeyCode>(k);
    const bool pressed = state.keyPressed(key), released = state.keyReleased(key);
    if (!pressed && !released) continue;
    if (keyCount == kMaxKeys) return false;
    keys[keyCount++] = {key, pressed, released, state.keyHeld(key)};
  }
  return true;
}

void ReplayFrame::Apply(Engine::InputState& state, glm::vec2 scale) const {
  // Positions are written only when they change.
  const glm::vec2 at = pointerMoved ? pointer * scale : state.pointerPosition();
  // The move comes before the edges, and both use the same scaled position, so a press lands where
  // the pointer is in this frame.
  if (pointerMoved) state.PointerMove(at);
  // The held state is read here, before either callback changes it; `Edges` needs the value from
  // before the frame.
  Edges(
      state.pointerHeld(), pointerPressed, pointerReleased, pointerHeld,
      [&] { state.PointerDown(at); }, [&] { state.PointerUp(at); });
  for (int i = 0; i < touchCount; ++i) {
    const TouchChange& t = touches[i];
    const glm::vec2 p = t.position * scale;
    switch (t.phase) {
      case Engine::TouchPhase::Began: state.TouchDown(t.finger, p); break;
      case Engine::TouchPhase::Moved: state.TouchMove(t.finger, p); break;
      case Engine::TouchPhase::Ended: state.TouchUp(t.finger, p); break;
      case Engine::TouchPhase::Cancelled: state.TouchCancel(t.finger); break;
      case Engine::TouchPhase::Stationary: break;
    }
  }
  for (int i = 0; i < keyCount; ++i) {
    const KeyChange& k = keys[i];
    Edges(
        state.keyHeld(k.key), k.pressed, k.released, k.held, [&] { state.KeyDown(k.key); },
        [&] { state.KeyUp(k.key); });
  }
}

void ReplayFrame::Write(ReplayWriter& out, float previousSeconds) const {
  // Compares bits, not values, so that the replayed length is exactly the recorded one. At a
  // steady rate and without input, a frame is the flags byte alone.
  const bool newSeconds =
      Engine::BitCast<uint32_t>(seconds) != Engine::BitCast<uint32_t>(previousSeconds);
  const uint8_t flags = (newSeconds ? kNewSeconds : 0) | (pointerMoved ? kPointerMoved : 0) |
                        (pointerPressed ? kPointerPressed : 0) |
                        (pointerReleased ? kPointerReleased : 0) |
                        (pointerHeld ? kPointerHeld : 0) | (touchCount > 0 ? kTouches : 0) |
                        (keyCount > 0 ? kKeys : 0);
  out.U8(flags);
  if (newSeconds) out.F32(seconds);
  if (pointerMoved) {
    out.F32(pointer.x);
    out.F32(pointer.y);
  }
  if (touchCount > 0) {
    out.U8(static_cast<uint8_t>(touchCount));
    for (int i = 0; i < touchCount; ++i) {
      out.U8(touches[i].finger);
      out.U8(static_cast<uint8_t>(touches[i].phase));
      out.F32(touches[i].position.x);
      out.F32(touches[i].position.y);
    }
  }
  if (keyCount > 0) {
    out.U8(static_cast<uint8_t>(keyCount));
    for (int i = 0; i < keyCount; ++i) {
      out.U8(static_cast<uint8_t>(keys[i].key));
      out.U8(static_cast<uint8_t>((keys[i].pressed ? kKeyPressed : 0) |
                                  (keys[i].released ? kKeyReleased : 0) |
                                  (keys[i].held ? kKeyHeld : 0)));
    }
  }
}

// The order of reads mirrors `Write`. A reader that runs out gives zeros, so the final `ok` check
// catches a short frame that passed the checks before it.
bool ReplayFrame::Read(ReplayReader& in, float previousSeconds) {
  const uint8_t flags = in.U8();
  if ((flags & ~kKnownFlags) != 0) return false;
  seconds = (flags & kNewSeconds) ? in.F32() : previousSeconds;
  pointerMoved = flags & kPointerMoved;
  pointerPressed = flags & kPointerPressed;
  pointerReleased = flags & kPointerReleased;
  pointerHeld = flags & kPointerHeld;
  // Values in braces are read left to right, so x comes before y. Without the flag, `pointer`
  // keeps what the last frame read into this object left there.
  if (pointerMoved) pointer = {in.F32(), in.F32()};
  touchCount = 0;
  if (flags & kTouches) {
    const int n = in.U8();
    // `Write` sets the flag only for a filled list, so a zero count is malformed. The upper bound
    // keeps the loop inside the fixed array.
    if (n == 0 || n > kMaxTouches) return false;
    for (int i = 0; i < n; ++i) {
      TouchChange& t = touches[touchCount++];
      t.finger = in.U8();
      const int phase = in.U8();
      if (phase >= kPhases || phase == static_cast<int>(Engine::TouchPhase::Stationary))
        return false;
      t.phase = static_cast<Engine::TouchPhase>(phase);
      t.position = {in.F32(), in.F32()};
      if (!Finite(t.position)) return false;
    }
  }
  keyCount = 0;
  if (flags & kKeys) {
    const int n = in.U8();
    if (n == 0 || n > kMaxKeys) return false;
    for (int i = 0; i < n; ++i) {
      const int code = in.U8();
      const uint8_t edges = in.U8();
      // A key is stored only for an edge, so an entry with neither press nor release is malformed.
      if (code == 0 || code >= kKeyCodes || (edges & ~kKnownKeyFlags) != 0 ||
          (edges & (kKeyPressed | kKeyReleased)) == 0)
        return false;
      keys[keyCount++] = {static_cast<Engine::KeyCode>(code), (edges & kKeyPressed) != 0,
                          (edges & kKeyReleased) != 0, (edges & kKeyHeld) != 0};
    }
  }
  // Frame lengths are what the loop ran: a negative or non-finite one was never recorded.
  return in.ok() && seconds >= 0 && seconds < 1e6f && Finite(pointer);
}

}  // namespace Game
