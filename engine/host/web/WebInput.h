#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace Engine {

class WebCanvas;

/// Input from the page's events: every finger on the canvas is a touch, the first finger down
/// (or the left mouse button) is also the primary pointer; keys come from the window, with the
/// browser's Escape as the back key. Positions are drawing-buffer pixels from the bottom left.
/// The page's focus events reach it through `WebPage` (one listener per event on the window).
/// Events are kept as they arrive and applied at the next `Poll`.
class WebInput final : public InputSource {
 public:
  /// Listens on `canvas` (and the window, for keys and focus) until destroyed.
  explicit WebInput(const WebCanvas& canvas);
  ~WebInput() override;
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  void Poll(InputState& state) override;

  /// The key a browser `KeyboardEvent.key` names; None for keys the game does not read.
  static KeyCode MapKey(std::string_view key);

  // What the page's event handlers hand over (public for them; not for other callers).
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseDown,
    MouseMove,
    MouseUp,
    KeyDown,
    KeyUp,
    Text,
    Blur
  };
  struct Event {
    explicit Event(Kind k, int64_t i = 0, glm::vec2 p = glm::vec2(0))
        : kind(k), id(i), position(p) {}
    Event(Kind k, KeyCode c) : kind(k), key(c) {}
    explicit Event(std::string typed) : kind(Kind::Text), text(std::move(typed)) {}
    Kind kind;
    int64_t id = 0;
    glm::vec2 position{0};
    KeyCode key = KeyCode::None;
    std::string text;
  };
  void Push(Event e) { queued_.push_back(std::move(e)); }
  /// A position in CSS pixels from the canvas's top left, as drawing-buffer pixels.
  glm::vec2 FromPage(double x, double y) const;

 private:
  void Apply(const Event& e, InputState& state);

  const WebCanvas& canvas_;
  std::vector<Event> queued_;
  bool mouseTouch_ = false;    // the left button is being reported as a touch
  int64_t pointerTouch_ = -1;  // the finger that acts as the primary pointer, or -1
};

}  // namespace Engine
