/*
 * Turns the browser's touch, mouse and key callbacks into queued events and replays them into the
 * input state, in arrival order, at the next poll. Positions are converted as the events arrive,
 * with the canvas size and ratio of that moment. While replaying, the first finger also drives the
 * pointer and the left button also drives a touch; two fields remember which of these pairings is
 * running, and neither starts while the other holds. Loss of focus comes through the same queue,
 * so it takes its place among the presses before it.
 */
#include "engine/host/web/WebInput.h"

#include <emscripten/html5.h>

#include <glm/common.hpp>
#include <limits>

#include "engine/host/web/WebCanvas.h"
#include "engine/input/InputState.h"

namespace Engine {
namespace {

// The mouse's touch must not collide with a finger's identifier (those count from 0).
constexpr int64_t kMouseTouch = std::numeric_limits<int64_t>::min();
const char* const kCanvas = WebCanvas::kSelector;
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto& input = *static_cast<WebInput*>(user);
  const WebInput::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Kind::TouchDown
                              : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Kind::TouchMove
                              : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebInput::Kind::TouchUp
                                                                   : WebInput::Kind::TouchCancel;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that merely rest on the canvas; without this check, lifting one
    // finger would report the others as lifted too.
    if (!t.isChanged) continue;
    input.Push(WebInput::Event(kind, static_cast<int64_t>(t.identifier),
                               input.FromPage(t.targetX, t.targetY)));
  }
  // Taken: no scrolling, zooming or made-up mouse events after the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto& input = *static_cast<WebInput*>(user);
  const WebInput::Kind kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? WebInput::Kind::MouseDown
                              : type == EMSCRIPTEN_EVENT_MOUSEUP ? WebInput::Kind::MouseUp
                                                                 : WebInput::Kind::MouseMove;
  // Other buttons are left to the page. The test skips moves because they are not about a button.
  if (kind != WebInput::Kind::MouseMove && e->button != 0) return EM_FALSE;
  input.Push(WebInput::Event(kind, 0, input.FromPage(e->targetX, e->targetY)));
  return kind != WebInput::Kind::MouseMove;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  auto& input = *static_cast<WebInput*>(user);
  const KeyCode key = WebInput::MapKey(e->key);
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  // A held key repeats its keydown. The repeats are not new presses, but they still reach the text
  // step below, so holding a letter types it again and again.
  if (key != KeyCode::None && !(down && e->repeat))
    input.Push(WebInput::Event(down ? WebInput::Kind::KeyDown : WebInput::Kind::KeyUp, key));
  // A printable key names its character; longer names ("Shift", "F5") are not text.
  const std::string_view name = e->key;
  // The name is UTF-8, so an accented letter takes several bytes and is recognised by its first:
  // "é" starts with 0xC3 and passes, while "Shift" is longer than one byte and starts with ASCII.
  const bool printable =
      !name.empty() && (name.size() == 1 || static_cast<unsigned char>(name[0]) >= 0x80);
  // Shortcuts such as Ctrl+C type nothing, though their key press is still queued above.
  if (down && printable && !e->ctrlKey && !e->metaKey)
    input.Push(WebInput::Event(std::string(name)));
  // Only the keys the game reads are kept from the page (Escape must not leave full screen
  // unseen, space must not scroll).
  return key != KeyCode::None;
}

}  // namespace

// The browser holds `this` as the user data of each callback, so the object must stay at one
// address until the destructor removes them.
WebInput::WebInput(const WebCanvas& canvas) : canvas_(canvas) {
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, OnMouse);
  // On the window, so that a button released outside the canvas still comes up.
  emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, OnMouse);
  emscripten_set_keydown_callback(kWindow, this, EM_TRUE, OnKey);
  emscripten_set_keyup_callback(kWindow, this, EM_TRUE, OnKey);
}

// A null handler removes the listener. One left behind would call into a destroyed object at the
// next event. The targets must match those of the constructor.
WebInput::~WebInput() {
  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(kWindow, nullptr, EM_TRUE, nullptr);
  emscripten_set_keydown_callback(kWindow, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(kWindow, nullptr, EM_TRUE, nullptr);
}

KeyCode WebInput::MapKey(std::string_view key) {
  if (key.size() == 1) {
    // Setting bit 0x20 folds capitals to small letters: 'W' (0x57) becomes 'w' (0x77), 22 places
    // after 'a', and so KeyCode::A + 22. This needs the letters of KeyCode to be consecutive. No
    // other ASCII character folds into the range a to z.
    const char c = static_cast<char>(key[0] | 0x20);
    if (c >= 'a' && c <= 'z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
    if (key[0] == ' ') return KeyCode::Space;
    return KeyCode::None;
  }
  struct Named {
    std::string_view name;
    KeyCode key;
  };
  static constexpr Named kNamed[] = {
      {"Escape", KeyCode::Escape}, {"Enter", KeyCode::Return},   {"Backspace", KeyCode::Backspace},
      {"Tab", KeyCode::Tab},       {"ArrowLeft", KeyCode::Left}, {"ArrowRight", KeyCode::Right},
      {"ArrowUp", KeyCode::Up},    {"ArrowDown", KeyCode::Down}, {"Delete", KeyCode::Delete},
      {"Home", KeyCode::Home},     {"End", KeyCode::End},        {"GoBack", KeyCode::Escape},
  };
  for (const Named& n : kNamed)
    if (n.name == key) return n.key;
  return KeyCode::None;
}

// The page counts y downwards and the engine upwards, so y is flipped about the last row. On a 720
// x 1280 buffer at ratio 2, the CSS point (100, 50) becomes (200, 1279 - 100) = (200, 1179).
// Points outside the canvas are clamped to its edge: a CSS y of 700 gives -121, which becomes 0.
glm::vec2 WebInput::FromPage(double x, double y) const {
  const glm::vec2 last = glm::vec2(canvas_.drawableSize() - 1);
  const auto ratio = static_cast<float>(canvas_.pixelRatio());
  const glm::vec2 p{static_cast<float>(x) * ratio, last.y - static_cast<float>(y) * ratio};
  return glm::clamp(p, glm::vec2(0.0f), glm::max(last, glm::vec2(0.0f)));
}

// A press and release that both came since the last poll are both replayed, so a quick tap is not
// lost between frames.
void WebInput::Poll(InputState& state) {
  for (const Event& e : queued_) Apply(e, state);
  queued_.clear();
}

void WebInput::Apply(const Event& e, InputState& state) {
  switch (e.kind) {
    case Kind::TouchDown:
      state.TouchDown(e.id, e.position);
      // Later fingers are touches only. If the pointer's finger lifts while a second stays down,
      // the second does not take over; the pointer waits for a new touch or the mouse.
      if (pointerTouch_ < 0 && !mouseTouch_) {
        pointerTouch_ = e.id;
        state.PointerMove(e.position);
        state.PointerDown(e.position);
      }
      break;
    case Kind::TouchMove:
      state.TouchMove(e.id, e.position);
      if (e.id == pointerTouch_) state.PointerMove(e.position);
      break;
    case Kind::TouchUp:
    case Kind::TouchCancel:
      if (e.kind == Kind::TouchUp) {
        state.TouchUp(e.id, e.position);
      } else {
        state.TouchCancel(e.id);
      }
      // A cancelled touch must release the pointer as well, or it would stay pressed with no
      // finger left to lift it.
      if (e.id == pointerTouch_) {
        pointerTouch_ = -1;
        state.PointerUp(e.position);
      }
      break;
    case Kind::MouseDown:
      state.PointerMove(e.position);
      state.PointerDown(e.position);
      // The press also becomes a touch, under an identifier of its own, unless a finger already
      // acts as the pointer.
      if (!mouseTouch_ && pointerTouch_ < 0) {
        mouseTouch_ = true;
        state.TouchDown(kMouseTouch, e.position);
      }
      break;
    case Kind::MouseMove:
      state.PointerMove(e.position);
      // Hovering moves the pointer alone; a touch moves only while the button holds it down.
      if (mouseTouch_) state.TouchMove(kMouseTouch, e.position);
      break;
    case Kind::MouseUp:
      // Releases are heard on the whole window, so one may come from a press that began outside
      // the canvas or was already ended by a blur. Those are dropped here.
      if (!mouseTouch_) break;
      mouseTouch_ = false;
      state.PointerUp(e.position);
      state.TouchUp(kMouseTouch, e.position);
      break;
    case Kind::KeyDown: state.KeyDown(e.key); break;
    case Kind::KeyUp: state.KeyUp(e.key); break;
    case Kind::Text: state.TypeText(e.text); break;
    case Kind::Blur:
      // Ups that happen while the page is not focused never arrive: nothing may stay held.
      state.ReleaseAll();
      // With both pairings forgotten, a late release is ignored and the next press starts afresh.
      mouseTouch_ = false;
      pointerTouch_ = -1;
      break;
  }
}

}  // namespace Engine
