/*
 * Queues SDL events and, at Poll, translates them in arrival order into reports on the input
 * state. Apply sorts them by type: mouse events drive the primary pointer, finger events drive
 * touches, and key and text events pass through. On a machine without a touch device the left
 * button also drives a touch, and mouseTouch_ remembers that it is down between its press and its
 * release.
 */
#include "engine/input/sdl/SdlInput.h"

#include <limits>

#include <glm/common.hpp>

#include "engine/input/InputState.h"

namespace Engine {
namespace {
// The mouse's touch must not collide with any finger identity SDL hands out.
constexpr int64_t kMouseTouch = std::numeric_limits<int64_t>::min();
}  // namespace

SdlInput::SdlInput(std::function<glm::ivec2()> windowSize) : windowSize_(std::move(windowSize)) {}

KeyCode SdlInput::MapKey(SDL_Keycode key) {
  // SDL's letter codes and the KeyCode letters both run from A to Z without gaps, so the offset
  // carries over: SDLK_d is 3 past SDLK_a and gives KeyCode::D. Both runs must stay contiguous.
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

void SdlInput::Poll(InputState& state) {
  for (const SDL_Event& e : queued_) Apply(e, state);
  queued_.clear();
}

glm::vec2 SdlInput::FromMouse(int x, int y) const {
  const glm::ivec2 size = windowSize_();
  // The last row is size.y - 1, so in a window 720 high y 0 becomes 719 and y 719 becomes 0.
  return {static_cast<float>(x), static_cast<float>(size.y - 1 - y)};
}

glm::vec2 SdlInput::FromFinger(float x, float y) const {
  // SDL gives finger positions as fractions of the window. At 1280 by 720, (0.5, 0.25) becomes
  // (639.5, 539.25). The inner max keeps the upper bound from falling below 0 when the window has
  // no size.
  const glm::vec2 last = glm::vec2(windowSize_() - 1);
  const glm::vec2 p{x * last.x, (1.0f - y) * last.y};
  return glm::clamp(p, glm::vec2(0.0f), glm::max(last, glm::vec2(0.0f)));
}

void SdlInput::Apply(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: ApplyMouseButton(e.button, state); break;
    case SDL_MOUSEMOTION: {
      const glm::vec2 p = FromMouse(e.motion.x, e.motion.y);
      state.PointerMove(p);
      // The pointer follows either kind of motion, but a motion made up from a finger must not
      // move the mouse's touch: that finger sends its own event.
      if (mouseTouch_ && e.motion.which != SDL_TOUCH_MOUSEID) state.TouchMove(kMouseTouch, p);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: ApplyFinger(e.tfinger, state); break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-downs; dropping them reports one press once.
      if (!e.key.repeat) state.KeyDown(MapKey(e.key.keysym.sym));
      break;
    case SDL_KEYUP: state.KeyUp(MapKey(e.key.keysym.sym)); break;
    case SDL_TEXTINPUT: state.TypeText(e.text.text); break;
    case SDL_WINDOWEVENT:
      // Ups that happen while another window has the input never arrive: nothing may stay held.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        state.ReleaseAll();
        // Must be cleared along with the touches, or the next press would count as already
        // reported and begin no touch.
        mouseTouch_ = false;
      }
      break;
    default: break;
  }
}

void SdlInput::ApplyMouseButton(const SDL_MouseButtonEvent& e, InputState& state) {
  if (e.button != SDL_BUTTON_LEFT) return;
  const glm::vec2 p = FromMouse(e.x, e.y);
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (down) {
    state.PointerDown(p);
  } else {
    state.PointerUp(p);
  }
  // A mouse made up from a finger is already a touch.
  if (e.which == SDL_TOUCH_MOUSEID) return;
  // With a touch device present, the mouse moves the pointer but begins no touch. The release
  // below tests just mouseTouch_, so a touch once begun still ends if a device appears meanwhile.
  if (down && !mouseTouch_ && SDL_GetNumTouchDevices() == 0) {
    mouseTouch_ = true;
    state.TouchDown(kMouseTouch, p);
  } else if (!down && mouseTouch_) {
    mouseTouch_ = false;
    state.TouchUp(kMouseTouch, p);
  }
}

void SdlInput::ApplyFinger(const SDL_TouchFingerEvent& e, InputState& state) {
  const glm::vec2 p = FromFinger(e.x, e.y);
  const int64_t id = static_cast<int64_t>(e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    state.TouchDown(id, p);
  } else if (e.type == SDL_FINGERMOTION) {
    state.TouchMove(id, p);
  } else {
    state.TouchUp(id, p);
  }
}

}  // namespace Engine
